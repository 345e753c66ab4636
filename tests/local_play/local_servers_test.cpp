#include "shell/local_servers.h"

#include <arpa/inet.h>
#include <csignal>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/store/temp_folder.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

// A port nobody listens on now (the OS picks it, then it is let go).
int free_port() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  close(fd);
  return ntohs(a.sin_port);
}

Settings loopback_settings() {
  Settings s;
  s.sign_in.issuer = "http://127.0.0.1:" + std::to_string(free_port());
  s.servidor_puntos = "http://127.0.0.1:" + std::to_string(free_port());
  s.servidor_juego = "127.0.0.1";
  s.puerto_juego = free_port();
  return s;
}

// The three binaries linked into one folder, as they lie beside an installed app.
struct Binaries {
  testing::TempFolder folder;
  Binaries() {
    for (const char* b : {ESCOBA_IDP, ESCOBA_SCORES, ESCOBA_SERVER})
      fs::create_symlink(b, folder.path() / fs::path(b).filename());
  }
};

std::vector<std::string> names(const std::vector<LocalServer>& plan) {
  std::vector<std::string> out;
  for (const LocalServer& s : plan) out.push_back(s.binary);
  return out;
}

bool has_arg(const LocalServer& s, const std::string& arg) {
  return std::find(s.args.begin(), s.args.end(), arg) != s.args.end();
}

TEST(LocalServerPlan, OnlyServersOnThisMachineOverPlainHttpAreStarted) {
  const struct {
    const char* issuer;
    const char* scores;
    const char* game_host;
    std::vector<std::string> planned;
  } cases[] = {
      {"http://127.0.0.1:8790", "http://127.0.0.1:8480", "127.0.0.1", {"escoba-idp", "escoba-scores", "escoba-server"}},
      {"http://localhost:8790/", "http://127.0.0.2:8480/base", "localhost",
       {"escoba-idp", "escoba-scores", "escoba-server"}},
      {"https://accounts.google.com", "https://puntos.example.org", "juego.example.org", {}},
      {"https://127.0.0.1:8790", "http://127.0.0.1:8480", "juego.example.org", {"escoba-scores"}},
      {"http://127.0.0.1.example.org:8790", "http://127.0.0.1:99999", "127.0.0.1", {"escoba-server"}},
  };
  for (const auto& c : cases) {
    Settings s;
    s.sign_in.issuer = c.issuer;
    s.servidor_puntos = c.scores;
    s.servidor_juego = c.game_host;
    EXPECT_EQ(names(plan_local_servers(s, "/data")), c.planned) << c.issuer << " " << c.scores;
  }
}

TEST(LocalServerPlan, TheGameServerReportsWinsOnlyToAScoreServerStartedHere) {
  Settings s;
  auto plan = plan_local_servers(s, "/data");
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[2].port, 9933);
  EXPECT_TRUE(has_arg(plan[2], "--scores-url"));
  EXPECT_TRUE(has_arg(plan[2], "/data/service-credential"));
  EXPECT_TRUE(has_arg(plan[2], "/data/game"));  // results wait there for the score server
  EXPECT_TRUE(has_arg(plan[1], "/data/service-credential"));
  EXPECT_TRUE(has_arg(plan[2], "--allow-loopback-photos"));  // the provider's avatars
  EXPECT_TRUE(has_arg(plan[0], s.sign_in.issuer));  // announced as the app will ask for it
  s.servidor_puntos = "https://puntos.example.org";
  plan = plan_local_servers(s, "/data");
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_FALSE(has_arg(plan[1], "--scores-url"));
}

TEST(ServiceCredential, IsMadeOnceOwnerOnlyAndKept) {
  testing::TempFolder temp;
  const fs::path file = temp.path() / "service-credential";
  std::string error;
  ASSERT_TRUE(ensure_service_credential(file, error)) << error;
  std::string first;
  std::ifstream(file) >> first;
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(ensure_service_credential(file, error));
  std::string second;
  std::ifstream(file) >> second;
  EXPECT_EQ(first, second);
}

TEST(LocalServers, StartsWhatIsNotRunningLeavesWhatIsAndStopsOnlyItsOwn) {
  Binaries bin;
  testing::TempFolder data;
  const Settings settings = loopback_settings();
  const auto plan = plan_local_servers(settings, data.path());
  std::vector<std::string> warnings;
  auto warn = [&warnings](const std::string& w) { warnings.push_back(w); };
  auto first = std::make_unique<LocalServers>(plan, bin.folder.path(), data.path(), warn);
  EXPECT_EQ(first->started(), names(plan));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  for (const LocalServer& s : plan) EXPECT_TRUE(port_answers(s.host, s.port)) << s.binary;
  EXPECT_TRUE(fs::exists(data.path() / "logs" / "escoba-server.log"));
  {
    LocalServers second(plan, bin.folder.path(), data.path(), warn);
    EXPECT_TRUE(second.started().empty());
  }
  for (const LocalServer& s : plan) EXPECT_TRUE(port_answers(s.host, s.port)) << s.binary << " stopped by the second";
  first.reset();
  for (const LocalServer& s : plan) EXPECT_FALSE(port_answers(s.host, s.port)) << s.binary << " left running";
}

TEST(LocalServers, TheFirstWindowQuittingLeavesThemToAWindowStillOpen) {
  Binaries bin;
  testing::TempFolder data;
  const auto plan = plan_local_servers(loopback_settings(), data.path());
  std::vector<std::string> warnings;
  auto warn = [&warnings](const std::string& w) { warnings.push_back(w); };
  auto first = std::make_unique<LocalServers>(plan, bin.folder.path(), data.path(), warn);
  ASSERT_EQ(first->started(), names(plan));
  const std::vector<pid_t> pids = first->started_pids();
  {
    LocalServers second(plan, bin.folder.path(), data.path(), warn);
    first.reset();
    for (const LocalServer& s : plan) EXPECT_TRUE(port_answers(s.host, s.port)) << s.binary << " stopped under the second";
    EXPECT_EQ(warnings.back(), "local servers left running: another window still uses them");
  }
  for (pid_t pid : pids) kill(pid, SIGTERM);
  for (pid_t pid : pids) waitpid(pid, nullptr, 0);
}

TEST(LocalServers, AMissingOrFailingServerIsReportedAndTheRestGoOn) {
  Binaries bin;
  testing::TempFolder data;
  auto plan = plan_local_servers(loopback_settings(), data.path());
  plan[0].args = {"serve", "--no-such-flag"};
  plan[1].binary = "escoba-missing";
  std::vector<std::string> warnings;
  LocalServers servers(plan, bin.folder.path(), data.path(), [&warnings](const std::string& w) { warnings.push_back(w); });
  EXPECT_EQ(servers.started(), std::vector<std::string>{"escoba-server"});
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], "escoba-missing not found beside the app: not started");
  EXPECT_EQ(warnings[1], "escoba-idp did not start; its log: " + (data.path() / "logs" / "escoba-idp.log").string());
}

}  // namespace
}  // namespace velmora::shell
