#pragma once
// The provider and the game server started for one test on free loopback
// ports, each with its own data folder; a settings file pointing the app at
// them, tokens for players, and the headless app's command line.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/store/temp_folder.h"
#include "tests/support/server_process.h"

namespace velmora::testing {

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a command through the shell, its standard error folded into the output.
inline Outcome run(const std::string& command) {
  Outcome r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The same, started at once and waited for later.
inline std::future<Outcome> start(const std::string& command) {
  return std::async(std::launch::async, [command] { return run(command); });
}

// A file's text without its last line break.
inline std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

struct OnlineServers {
  TempFolder data;
  ServerProcess idp{ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", (data.path() / "idp").string()}};
  ServerProcess game;

  // `game_options`: more of escoba-server's options (time limits, say).
  explicit OnlineServers(const std::vector<std::string>& game_options = {})
      : game(ESCOBA_SERVER, game_arguments(game_options)) {
    write_settings(game.port());
  }

  std::vector<std::string> game_arguments(const std::vector<std::string>& more) const {
    std::vector<std::string> a{"--listen", "127.0.0.1:0", "--trust-google", idp.url(""), "--game-logs",
                               (data.path() / "games").string(), "--log-level", "warn", "--allow-loopback-photos"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }

  // `rejoin_window_s`: how long the app reconnects at the table (0: the
  // default); `config`: the settings folder, one per server an app uses.
  void write_settings(int game_port, int rejoin_window_s = 0, const std::string& config = "config") {
    nlohmann::json s = nlohmann::json::parse(std::ifstream(std::filesystem::path(VELMORA_ASSETS) / "settings.json"));
    s["game_server_port"] = game_port;
    if (rejoin_window_s > 0) s["game_rejoin_window_s"] = rejoin_window_s;
    s["sign_in"]["issuer"] = idp.url("");
    std::filesystem::create_directories(data.path() / config / "velmora-escoba");
    std::ofstream(data.path() / config / "velmora-escoba" / "settings.json") << s.dump();
  }

  std::filesystem::path token(const std::string& sub, const std::string& name,
                              const std::string& audience = "velmora-escoba") {
    const std::filesystem::path file = data.path() / ("token-" + sub);
    const Outcome r = run(std::string(ESCOBA_IDP) + " token --data " + quoted((data.path() / "idp").string()) +
                          " --sub " + sub + " --name " + quoted(name) + " --email '' --audience " + audience +
                          " > " + quoted(file.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    return file;
  }

  // `more`: further options of the app, already quoted.
  std::string app(const std::filesystem::path& token_file, int games, int seed, int quiet_limit = 60,
                  const std::string& more = "", const std::string& config = "config") const {
    return "XDG_CONFIG_HOME=" + quoted((data.path() / config).string()) +
           " XDG_DATA_HOME=" + quoted((data.path() / ("share-" + token_file.filename().string())).string()) +
           " " + VELMORA_APP + " --headless --autoplay --online --games " + std::to_string(games) + " --seed " +
           std::to_string(seed) + " --quiet-limit " + std::to_string(quiet_limit) + " --id-token-file " +
           quoted(token_file.string()) + " " + more;
  }

  // The records of the finished games, once `count` are written (or the
  // wait has run out).
  std::vector<std::filesystem::path> game_records(std::size_t count) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<std::filesystem::path> found;
    do {
      found.clear();
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(data.path() / "games", ec))
        if (e.path().extension() == ".jsonl") found.push_back(e.path());
      if (found.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < until);
    return found;
  }
};

}  // namespace velmora::testing
