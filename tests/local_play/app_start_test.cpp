// The game as a user starts it: without a display or its files it says so
// and ends; with
// the offscreen display asked for it runs, holding its own user's servers,
// which go when the game is killed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "shell/local_server_record.h"
#include "shell/local_servers.h"
#include "tests/local_play/local_play_support.h"
#include "tests/store/temp_folder.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;
using testing::within_bounded_wait;

// A user of this machine: a home with its own XDG folders.
struct Player {
  testing::TempFolder home;
  fs::path runtime() const { return home.path() / "run"; }
  // The whole environment of the launched game, since launch passes nothing on from the test's
  // own. It names neither DISPLAY nor SDL_VIDEODRIVER, so each test decides what the game can draw
  // on. The runtime folder is made here, before the game starts.
  std::map<std::string, std::string> env() const {
    fs::create_directories(runtime());
    return {{"HOME", home.path().string()},
            {"XDG_RUNTIME_DIR", runtime().string()},
            {"XDG_CONFIG_HOME", (home.path() / "config").string()},
            {"XDG_DATA_HOME", (home.path() / "data").string()},
            {"XDG_STATE_HOME", (home.path() / "state").string()},
            {"XDG_CACHE_HOME", (home.path() / "cache").string()},
            {"PATH", "/usr/bin:/bin"},
            {"SDL_AUDIODRIVER", "dummy"}};
  }
  // The player's own settings, every server on a free loopback port.
  void settings_on_free_ports() const {
    const auto port = [] { return std::to_string(free_port("127.0.0.1")); };
    fs::create_directories(home.path() / "config" / "velmora-escoba");
    // Drawn once and used twice below, so the probe page lies on the score server itself.
    const std::string scores = "http://127.0.0.1:" + port();
    std::ofstream(home.path() / "config" / "velmora-escoba" / "settings.json")
        << "{\"game_server_host\": \"127.0.0.1\", \"game_server_port\": " << port() << ", \"score_server_base\": \""
        << scores << "\", \"probe_page\": \"" << scores << "/healthz\", \"sign_in\": {\"issuer\": \"http://127.0.0.1:"
        << port() << "\"}}\n";
  }
};

// A started game and the file that takes its standard error. Whoever launches it has to wait for
// the pid.
struct Launched {
  pid_t pid = -1;
  fs::path errors;
};

// Starts the binary with exactly the environment given and returns at once. Standard error goes to
// a file, which can be read after the process has ended.
Launched launch(const std::map<std::string, std::string>& env, const fs::path& errors,
                const fs::path& binary = VELMORA_PATH) {
  std::vector<std::string> words;
  for (const auto& [k, v] : env) words.push_back(k + "=" + v);
  std::vector<char*> envp;
  // A second loop, because growing `words` can move its strings and leave earlier pointers
  // dangling. The list has to end in a null pointer for execve.
  for (std::string& w : words) envp.push_back(w.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    const std::string program = binary.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffers copied from the
    // test process, and 127 cannot be mistaken for the 1 that the tests expect from the game.
    _exit(127);
  }
  return {pid, errors};
}

std::string text_of(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A display number nothing serves here.
std::string dead_display() {
  // A local X server keeps a socket at /tmp/.X11-unix/X<n>, so a number without one is not served
  // here: with X90 present and X91 absent this gives ":91".
  for (int n = 90; n < 200; ++n)
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
  return ":199";
}

TEST(AppStart, WithoutAUsableDisplayItSaysSoAndEndsWithOne) {
  // Two ways to have no display: DISPLAY not set at all, and DISPLAY naming a server that is not
  // there.
  for (const std::string& display : {std::string(), dead_display()}) {
    SCOPED_TRACE("DISPLAY=" + display);
    Player player;
    auto env = player.env();
    if (!display.empty()) env["DISPLAY"] = display;
    const Launched app = launch(env, player.home.path() / "errors");
    int status = 0;
    ASSERT_EQ(waitpid(app.pid, &status, 0), app.pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string errors = text_of(app.errors);
    // The message has to name the trouble and also the way round it, the offscreen driver.
    EXPECT_NE(errors.find("velmora: no usable display: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(record_path(player.runtime() / "velmora-escoba"))) << "servers started for nothing";
  }
}

// An installed copy whose data folder lost its pictures.
TEST(AppStart, WithoutItsFilesItNamesTheFolderAndEndsWithOne) {
  Player player;
  const fs::path prefix = player.home.path() / "prefix";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "velmora-escoba" / "library");
  // The data folder exists and has its library part, but no ui folder, which is the one the
  // message must name.
  std::ofstream(prefix / "share" / "velmora-escoba" / "library" / "loader.json") << "{}\n";
  std::error_code ec;
  // The game needs a path inside the prefix, next to the share folder made above. A hard link
  // cannot cross file systems, so a copy takes its place when linking fails.
  fs::create_hard_link(VELMORA_PATH, prefix / "bin" / "velmora", ec);
  if (ec) fs::copy_file(VELMORA_PATH, prefix / "bin" / "velmora");
  auto env = player.env();
  // With a working video driver, the missing files are what ends the game and not the display.
  env["SDL_VIDEODRIVER"] = "offscreen";
  const Launched app = launch(env, player.home.path() / "errors", prefix / "bin" / "velmora");
  int status = 0;
  ASSERT_EQ(waitpid(app.pid, &status, 0), app.pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Position 0: nothing may be written to standard error before this message.
  EXPECT_EQ(text_of(app.errors).find("velmora: the game's files are missing: " +
                                     (prefix / "share" / "velmora-escoba" / "ui").string()),
            0u)
      << text_of(app.errors);
  EXPECT_FALSE(fs::exists(record_path(player.runtime() / "velmora-escoba"))) << "servers started for nothing";
}

TEST(AppStart, AKilledGamesServersAreGone) {
  Player player;
  player.settings_on_free_ports();
  auto env = player.env();
  env["SDL_VIDEODRIVER"] = "offscreen";
  const Launched app = launch(env, player.home.path() / "errors");
  const fs::path record = record_path(player.runtime() / "velmora-escoba");
  std::optional<ServerRecord> held;
  // Waits for the full set, three servers that hold as recorded, so the kill does not land halfway
  // through the start. `held` keeps the last record read, which is needed after the file itself
  // has gone.
  ASSERT_TRUE(within_bounded_wait([&] {
    held = read_record(record);
    return held && held->servers.size() == 3 && record_holds(*held);
  })) << text_of(app.errors);
  // SIGKILL cannot be caught, so the game gets no chance to stop anything itself; the recorded
  // keeper has to do it. The waitpid then reaps the game.
  kill(app.pid, SIGKILL);
  waitpid(app.pid, nullptr, 0);
  // The keeper must end too, after its servers or with them.
  EXPECT_TRUE(within_bounded_wait([&] {
    for (const RecordedServer& s : held->servers)
      if (is_own_process(s.process)) return false;
    return !is_own_process(held->keeper);
  })) << "servers left running after the game was killed";
  // No further wait is needed: the keeper has ended by now, so the record must already be gone.
  // The log stays behind for the player to read.
  EXPECT_FALSE(fs::exists(record));
  EXPECT_TRUE(fs::exists(player.home.path() / "state" / "velmora-escoba" / "logs" / "escoba-server.log"));
}

}  // namespace
}  // namespace velmora::shell
