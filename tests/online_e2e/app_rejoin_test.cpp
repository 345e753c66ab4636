// The app itself closed mid-game (killed, no goodbye) and started again with
// the same identity within the server's rejoin limit: the seat is the
// identity's, so the new process gets the table back and plays the game to
// its end, while the opponent is only told of connection trouble.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


#include <gtest/gtest.h>

#include "tests/online_e2e/device_log.h"
#include "tests/online_e2e/online_servers.h"
#include "tests/online_e2e/scripted_opponent.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

// A shell command run as a child that the test can kill; its output goes to a file.
class AppProcess {
 public:
  AppProcess(const std::string& command, const fs::path& output) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execl("/bin/sh", "sh", "-c", ("exec env " + command).c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ~AppProcess() {
    if (pid_ > 0 && !waited_) kill();
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    wait();
  }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
};

TEST(AppRejoin, KilledMidGameAndStartedAgainItGetsTheTableBackAndPlaysTheGameToItsEnd) {
  OnlineServers s({"--rejoin-limit", "30000"});
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  ScriptedOpponent opponent(s.game.port(), "6002", read_all(s.token("6002", "ANA")), {});
  const fs::path token = s.token("6001", "ANA");
  {
    AppProcess first(s.app(token, 1, 5, 60, "--time-scale 50"), s.data.path() / "first.txt");
    ASSERT_TRUE(opponent.wait_for_moves(4)) << read_all(s.data.path() / "first.txt");
    first.kill();
  }
  // Its log would start mid-game; the log of whole games is checked elsewhere.
  const Outcome again = run(s.app(token, 1, 6, 60, "--time-scale 50"));
  opponent.wait();
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("1 partidas online"), std::string::npos) << again.output;
  EXPECT_EQ(again.output.find("reanuda"), std::string::npos) << "the redraw was refused: " << again.output;
  EXPECT_TRUE(opponent.game_over());
  EXPECT_TRUE(opponent.received("casiloechamos"));
  EXPECT_TRUE(opponent.received("reanuda"));
  EXPECT_FALSE(opponent.received("abandona"));
  EXPECT_FALSE(opponent.received("lohemosechado"));
  const std::vector<fs::path> records = s.game_records(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(read_game_log(records.front()).back().value("ev", ""), "end");
}

}  // namespace
