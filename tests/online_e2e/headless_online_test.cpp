// Headless apps against the real provider and game server: failures end the
// run with a clear reason; two apps started together find each other and
// play a whole game, which the server records.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/store/temp_folder.h"
#include "tests/support/server_process.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::ServerProcess;
using velmora::testing::TempFolder;

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a command through the shell, its standard error folded into the output.
Outcome run(const std::string& command) {
  Outcome r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// The provider and the game server with short stall limits, a settings file
// pointing the app at them, and tokens for players.
struct Servers {
  TempFolder data;
  ServerProcess idp{ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", (data.path() / "idp").string()}};
  ServerProcess game{ESCOBA_SERVER,
                     {"--listen", "127.0.0.1:0", "--trust-google", idp.url(""), "--game-logs",
                      (data.path() / "games").string(), "--log-level", "warn"}};

  Servers() { write_settings(game.port()); }

  void write_settings(int game_port) {
    nlohmann::json s = nlohmann::json::parse(std::ifstream(fs::path(VELMORA_ASSETS) / "settings.json"));
    s["game_server_port"] = game_port;
    s["sign_in"]["issuer"] = idp.url("");
    fs::create_directories(data.path() / "config" / "velmora-escoba");
    std::ofstream(data.path() / "config" / "velmora-escoba" / "settings.json") << s.dump();
  }

  fs::path token(const std::string& sub, const std::string& name, const std::string& audience = "velmora-escoba") {
    const fs::path file = data.path() / ("token-" + sub);
    const Outcome r = run(std::string(ESCOBA_IDP) + " token --data " + quoted((data.path() / "idp").string()) +
                      " --sub " + sub + " --name " + quoted(name) + " --email '' --audience " + audience + " > " +
                      quoted(file.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    return file;
  }

  std::string app(const fs::path& token_file, int games, int seed, int quiet_limit = 60) const {
    return "XDG_CONFIG_HOME=" + quoted((data.path() / "config").string()) +
           " XDG_DATA_HOME=" + quoted((data.path() / "share").string()) + " " + VELMORA_APP +
           " --headless --autoplay --online --games " + std::to_string(games) + " --seed " + std::to_string(seed) +
           " --quiet-limit " + std::to_string(quiet_limit) + " --id-token-file " + quoted(token_file.string());
  }
};

TEST(HeadlessOnline, FailuresEndTheRunWithTheirReason) {
  Servers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  const fs::path good = s.token("2001", "ANA");
  const fs::path other_app = s.token("2002", "LUIS", "another-app");
  const fs::path not_a_token = s.data.path() / "garbage";
  std::ofstream(not_a_token) << "not.a-token";
  const struct {
    fs::path token;
    int quiet_limit;
    const char* expected;
  } cases[] = {
      {not_a_token, 60, "does not hold an ID token"},
      {s.data.path() / "missing", 60, "is not a readable file"},
      {other_app, 60, "login refused"},
      {good, 2, "time-out: nothing happened for 2 s"},  // alone in its room
  };
  for (const auto& c : cases) {
    const Outcome r = run(s.app(c.token, 1, 1, c.quiet_limit));
    EXPECT_EQ(r.status, 1) << c.expected;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
  s.write_settings(s.idp.port());  // a port where no game server answers
  const Outcome r = run(s.app(good, 1, 1));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("connection to the game server lost"), std::string::npos) << r.output;
}

}  // namespace
