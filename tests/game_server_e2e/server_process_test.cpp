// escoba-server as operators run it, beside escoba-idp, both started on free
// loopback ports with their own folders: logins with real ID tokens, good
// and bad, a whole game with its record file, the status pages, SIGTERM.

#include <gtest/gtest.h>

#include <boost/beast/http.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "http_get.h"
#include "record_files.h"
#include "server/game/net/result_sender.h"
#include "server/idp/core/id_token_maker.h"
#include "test_client.h"
#include "tests/net/run_command.h"
#include "tests/store/temp_folder.h"
#include "tests/support/server_process.h"
#include "tools/game-load/jugador_online.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
namespace game = server::game;

// Whole seconds since the Unix epoch; expired_token counts back from this to place a token's issue
// time in the past.
std::int64_t unix_now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Strips line ends at the back only, so "abc\r\n" becomes "abc" while spaces stay. Command output
// is cleaned this way before it goes into a login message, where a stray newline would become part
// of the token.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

class GameServerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    // The provider has to be up first: it listens on port 0, so its address, which is also the
    // issuer the game server must trust, is known only once it runs.
    idp_ = std::make_unique<ServerProcess>(ESCOBA_IDP, std::vector<std::string>{
        "serve", "--listen", "127.0.0.1:0", "--data", idp_data()});
    ASSERT_TRUE(idp_->ready()) << idp_->error();
    issuer_ = trimmed(idp_->url(""));
    std::filesystem::create_directories(games());
    start_game_server({});
  }

  // `extra` goes after the defaults. The old server object is destroyed before the new one is
  // made, since make_unique alone would build the new process while the old was still held.
  void start_game_server(std::vector<std::string> extra) {
    std::vector<std::string> args{"--listen", "127.0.0.1:0", "--trust-google", issuer_, "--game-logs",
                                  games().string(), "--rate", "100000", "--burst", "100000"};
    args.insert(args.end(), extra.begin(), extra.end());
    server_.reset();
    server_ = std::make_unique<ServerProcess>(ESCOBA_SERVER, args);
    ASSERT_TRUE(server_->ready()) << server_->error();
  }

  std::string idp_data() const { return (folder_.path() / "idp").string(); }
  std::filesystem::path games() const { return folder_.path() / "games"; }

  // Runs the provider's own command line on the data folder the running provider uses. Options in
  // `extra` follow the usual ones, so a test can change a single property, such as the audience,
  // and leave the rest as in a good token.
  std::string token(const std::string& sub, std::vector<std::string> extra = {}) const {
    std::vector<std::string> args{"token", "--data", idp_data(), "--sub", sub, "--name", "Jugador " + sub,
                                  "--email", sub + "@example.org"};
    args.insert(args.end(), extra.begin(), extra.end());
    return trimmed(run_command(ESCOBA_IDP, args).out);
  }

  // Signed with the provider's own key, but an hour past its expiry.
  std::string expired_token(const std::string& sub) const {
    // Any failure here yields "". LoginsWithRealTokens asserts that each token is non-empty, so a
    // broken setup can't pass for a token that was rightly refused.
    std::string error;
    auto folder = idp::DataFolder::open(idp_data(), error);
    auto key = folder ? idp::SigningKey::load_or_create(*folder, error) : std::nullopt;
    if (!key) return "";
    idp::TokenRequest request;
    request.issuer = issuer_;
    request.audience = "velmora-escoba";
    request.profile = {identity::AccountKind::google, sub, "Jugador", sub + "@example.org", ""};
    // Issued 7200 seconds ago: with a lifetime of one hour, the token ran out 3600 seconds before
    // now.
    request.now = unix_now() - 7200;
    return idp::make_id_token(*key, request).value_or("");
  }

  // Members are destroyed in reverse order, so the folder, declared first, outlasts the processes
  // that keep their files in it. Keep it above them.
  TempFolder folder_;
  std::unique_ptr<ServerProcess> idp_, server_;
  std::string issuer_;
};

// `code` is "" for a login that is accepted, because the test reads a missing code field as an
// empty string.
struct TokenCase {
  const char* name;
  std::string login_name;
  std::string token;
  const char* event;
  const char* code;
};

TEST_F(GameServerProcess, LoginsWithRealTokens) {
  // Each refused case departs from the good one in one respect. The second sends a sound token of
  // 1001 under the name 1002, so it must fail with name_mismatch and not with bad_token.
  const TokenCase cases[] = {
      {"good", "1001", token("1001"), "login", ""},
      {"another's subject", "1002", token("1001"), "login_error", "name_mismatch"},
      {"expired", "1003", expired_token("1003"), "login_error", "bad_token"},
      {"untrusted issuer", "1004", token("1004", {"--issuer", "http://127.0.0.1:1/other"}), "login_error", "bad_token"},
      {"other audience", "1005", token("1005", {"--audience", "another-app"}), "login_error", "bad_token"},
      {"not a token", "1006", "eyJub3QiOiJhIHRva2VuIn0", "login_error", "bad_token"},
  };
  // Every case gets a connection of its own, so one refusal can't affect the next. The
  // "connection" event comes before anything else and has to be read first, or it would be taken
  // for the answer to the login.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.token.empty());
    TestClient client(server_->port());
    ASSERT_EQ(client.next()->type, "connection");
    client.send(login(c.login_name, c.token));
    auto answer = client.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, c.event);
    EXPECT_EQ(pr::get_text(answer->fields, "code").value_or(""), c.code);
  }
}

// Takes the opening "connection" event, then sends login and join_room back to back without
// waiting; their answers reach the player through the loop like any other event. It also returns
// when the connection ends early, so callers must check terminada() to know that the game was
// finished.
void play(TestClient& client, load::JugadorOnline& player, const std::string& name, const std::string& token) {
  client.next();
  client.send(login(name, token));
  client.send({"join_room", {{"room", "Salón 2"}}});
  while (!player.terminada())
    if (auto event = client.next()) {
      for (const auto& request : player.recibe(*event)) client.send(request);
    } else {
      return;
    }
}

// Two scripted players, one game to its end.
void play_game(unsigned short port, load::JugadorOnline& ana, const std::string& ta, load::JugadorOnline& bea,
               const std::string& tb) {
  // Reading blocks, so each player needs its own thread; the second uses the caller's. Each thread
  // touches only its own client and player, which is why no lock is needed, and the join makes
  // both players readable by the caller afterwards.
  TestClient a(port), b(port);
  std::thread ta_thread([&] { play(a, ana, "2001", ta); });
  play(b, bea, "2002", tb);
  ta_thread.join();
}

TEST_F(GameServerProcess, AWholeGameIsPlayedAndRecorded) {
  load::JugadorOnline ana({.semilla = 5}), bea({.semilla = 6});
  play_game(server_->port(), ana, token("2001"), bea, token("2002"));
  EXPECT_TRUE(ana.terminada());
  EXPECT_TRUE(bea.terminada());
  EXPECT_TRUE(ana.rechazos().empty());
  EXPECT_TRUE(bea.rechazos().empty());

  auto metrics = http_get(server_->port(), "/metrics");
  EXPECT_NE(metrics.find("escoba_games_finished_total 1"), std::string::npos) << metrics;
  EXPECT_EQ(http_get(server_->port(), "/healthz").substr(0, 3), "200");

  // The loop keeps the last line of each file, which must be the end event. With no files it would
  // check nothing, so the count is tested as well.
  const auto files = record_files(games(), 1);
  for (const auto& file : files) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_TRUE(last.starts_with(R"({"ev":"end")")) << last;
  }
  EXPECT_EQ(files.size(), 1u);
}

// True once `done` holds, asking again every 50 ms for at most `limit`.
bool eventually(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
  // The steady clock keeps the limit true if the system time is changed. The condition is tested
  // before the deadline, so it is tried at least once and once more after the last sleep. A slow
  // `done` can stretch the wait beyond `limit`.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The search moves on by one character, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Reads the file afresh on every call, which lets a test poll a growing log. A file that can't be
// opened gives "".
std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A score server that can be stopped and started again on the same port
// with the same data, and a game server whose log goes to a file, so a
// test can stop the score server at a game's end.
class ResultOutbox : public GameServerProcess {
 protected:
  // The base set-up comes first because the score server needs its issuer and folder. The port
  // picked on this first start is kept, since the game server is given it in --scores-url and a
  // restart must answer at the same address.
  void SetUp() override {
    GameServerProcess::SetUp();
    credential_ = folder_.path() / "service-credential";
    std::ofstream(credential_) << "a-shared-secret-of-some-length\n";
    start_scores("127.0.0.1:0");
    ASSERT_TRUE(scores_->ready()) << scores_->error();
    scores_port_ = scores_->port();
  }

  void start_scores(const std::string& listen) {
    // The old process object is let go before the new one is made, as a restart reuses the same
    // port and data folder.
    scores_.reset();
    scores_ = std::make_unique<ServerProcess>(
        ESCOBA_SCORES, std::vector<std::string>{"--listen", listen, "--data", (folder_.path() / "scores").string(),
                                                "--trust-google", issuer_, "--service-credential-file",
                                                credential_.string()});
  }
  void restart_scores() {
    start_scores("127.0.0.1:" + std::to_string(scores_port_));
    ASSERT_TRUE(scores_->ready()) << scores_->error();
  }

  // Quick retries, so a test sees several within its bounded waits.
  void start_reporting_game_server() {
    // The shell is there only to send stderr to the log: $0 is the server's path and $@ its
    // options. `exec` puts the server in the shell's place, so signals and the exit status are the
    // server's own. `>>` keeps the lines of earlier runs, which the tests count across restarts.
    // The game data folder is the same on each start too, so pending results are found again.
    server_.reset();
    const std::vector<std::string> args{
        "-c", "exec \"$0\" \"$@\" 2>>\"" + log().string() + "\"", ESCOBA_SERVER, "--listen", "127.0.0.1:0",
        "--trust-google", issuer_, "--rate", "100000", "--burst", "100000",
        "--scores-url", "http://127.0.0.1:" + std::to_string(scores_port_),
        "--service-credential-file", credential_.string(), "--data", (folder_.path() / "game").string(),
        "--report-first-retry", "100", "--report-max-retry", "400", "--report-timeout", "300"};
    server_ = std::make_unique<ServerProcess>("/bin/sh", args);
    ASSERT_TRUE(server_->ready()) << server_->error();
  }

  std::filesystem::path log() const { return folder_.path() / "game-server.log"; }
  bool outbox_holds(int pending) {
    // The newline closes the number; without it, a search for 1 pending would also match 10.
    return http_get(server_->port(), "/metrics").find("escoba_result_outbox_pending " + std::to_string(pending) + "\n") !=
           std::string::npos;
  }
  // The online list's rows of one win, as the winner reads it.
  std::size_t online_rows_with_one_win(const std::string& token) {
    // A row with two wins adds 100, so a result counted twice can't pass for one: a single correct
    // row gives 1, a doubled one 100.
    const std::string list = http_get(scores_port_, "/escoba/vur2edadovmulti4.php", token);
    EXPECT_EQ(list.substr(0, 3), "200") << list;
    return occurrences(list, "<ganadas>1</ganadas>") + 100 * occurrences(list, "<ganadas>2</ganadas>");
  }
  // The deal is the server's, so a game may end in a draw, which reports
  // nothing; those are played again until one has a winner. The draw is
  // logged before the players hear that the game is over.
  void finish_one_game(std::string& winner_token) {
    // The ASSERT macros need a function that returns void, so the token goes out through the
    // parameter. A failure here leaves only this helper, not the test that called it.
    const std::string ta = token("2001"), tb = token("2002");
    for (std::uint64_t game = 0; game < 20; ++game) {
      load::JugadorOnline ana({.semilla = 5 + 2 * game}), bea({.semilla = 6 + 2 * game});
      play_game(server_->port(), ana, ta, bea, tb);
      ASSERT_TRUE(ana.terminada());
      winner_token = ta;
      // `game` counts the rounds before this one, all of them draws. If the first game is a draw,
      // the log holds 1 against 0 and another is played; if the second has a winner, 1 equals 1
      // and the loop ends. This needs a log without draws from before the call, so call it once
      // per test.
      if (occurrences(file_text(log()), "a draw; nothing to report") == game) return;
    }
    FAIL() << "every game was a draw\n" << file_text(log());
  }

  std::filesystem::path credential_;
  std::unique_ptr<ServerProcess> scores_;
  unsigned short scores_port_ = 0;
};

// The winner's online win reaches escoba-scores once, under the winner's account.
TEST_F(ResultOutbox, TheResultIsCountedByTheScoreServer) {
  start_reporting_game_server();
  std::string winner;
  finish_one_game(winner);
  // The outbox posts on its own thread: wait for the outcome, not for a time.
  std::string list;
  // The wait accepts one or more rows and the exact count is checked after it, so a double count
  // fails at once with the list shown instead of running into the time limit.
  EXPECT_TRUE(eventually([&] {
    list = http_get(scores_port_, "/escoba/vur2edadovmulti4.php", winner);
    return occurrences(list, "<ganadas>1</ganadas>") >= 1;
  })) << list;
  EXPECT_EQ(list.substr(0, 3), "200") << list;
  EXPECT_EQ(occurrences(list, "<ganadas>1</ganadas>"), 1u) << list;
  const int status = server_->stop(std::chrono::seconds(60));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(ResultOutbox, AWinEndingWhileTheScoreServerIsDownIsCountedOnceItIsBack) {
  scores_->stop();
  start_reporting_game_server();
  std::string winner;
  finish_one_game(winner);
  // First the result must be stored, then at least two attempts must fail, which shows that it
  // stays in the outbox after a failure.
  ASSERT_TRUE(eventually([&] { return outbox_holds(1); }));
  ASSERT_TRUE(eventually([&] { return occurrences(file_text(log()), "will retry in") >= 2; })) << file_text(log());

  restart_scores();
  ASSERT_TRUE(eventually([&] { return outbox_holds(0); })) << file_text(log());
  EXPECT_EQ(online_rows_with_one_win(winner), 1u);
  // The server is stopped before the log is read, so the counts cover its whole run. An empty
  // outbox alone would also fit a result that was dropped; the log has to show one sent and none
  // given up.
  EXPECT_EQ(server_->stop(std::chrono::seconds(30)), 0);
  const std::string text = file_text(log());
  EXPECT_EQ(occurrences(text, "result sent to the score server"), 1u) << text;
  EXPECT_EQ(text.find("not reported"), std::string::npos) << text;
  EXPECT_EQ(text.find("given up"), std::string::npos) << text;
}

TEST_F(ResultOutbox, APendingWinOutlivesARestartOfTheGameServer) {
  scores_->stop();
  start_reporting_game_server();
  std::string winner;
  finish_one_game(winner);
  ASSERT_TRUE(eventually([&] { return outbox_holds(1); }));
  // Stopping with a result still pending must be a normal exit with status 0, not an end by
  // signal, and the log must say that the result was left.
  const int status = server_->stop(std::chrono::seconds(30));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_NE(file_text(log()).find("left in the outbox for the next start"), std::string::npos) << file_text(log());

  restart_scores();
  start_reporting_game_server();
  ASSERT_TRUE(eventually([&] { return outbox_holds(0); })) << file_text(log());
  EXPECT_EQ(online_rows_with_one_win(winner), 1u);
  // Started again with nothing pending, the same data counts nothing twice.
  server_->stop(std::chrono::seconds(30));
  start_reporting_game_server();
  // No waiting here: the result must already be gone from the stored data when the server starts.
  // The log spans all three runs, so the single "result sent" line below covers them together.
  EXPECT_TRUE(outbox_holds(0));
  EXPECT_EQ(online_rows_with_one_win(winner), 1u);
  EXPECT_EQ(occurrences(file_text(log()), "result sent to the score server"), 1u) << file_text(log());
}

// A paused score server takes the posts but answers none in time; once it
// goes on it counts the first and tells the later ones it had the game.
TEST_F(ResultOutbox, AWinPostedToAPausedScoreServerCountsOnce) {
  start_reporting_game_server();
  ::kill(scores_->pid(), SIGSTOP);
  std::string winner;
  finish_one_game(winner);
  // The outcome is kept and asserted only after SIGCONT. An ASSERT here would leave the test with
  // the score server still paused.
  const bool retried = eventually([&] { return occurrences(file_text(log()), "will retry in") >= 2; });
  ::kill(scores_->pid(), SIGCONT);
  ASSERT_TRUE(retried) << file_text(log());
  ASSERT_TRUE(eventually([&] { return outbox_holds(0); })) << file_text(log());
  EXPECT_EQ(online_rows_with_one_win(winner), 1u);
  EXPECT_EQ(server_->stop(std::chrono::seconds(30)), 0);
  const std::string text = file_text(log());
  EXPECT_EQ(occurrences(text, "result sent"), 1u) << text;
  EXPECT_EQ(text.find("not reported"), std::string::npos) << text;
}

TEST(ResultRetry, WaitsDoubleUpToTheLongest) {
  game::RetrySettings settings;
  settings.first_retry_ms = 100;
  settings.max_retry_ms = 1000;
  // The wait is 100 ms doubled for each further attempt: the fifth would be 1600 and is held at
  // 1000. Attempt 60 checks that a large count doesn't overflow, as 100 times 2 to the 59th is
  // beyond 64 bits.
  const std::pair<int, std::int64_t> cases[] = {{1, 100}, {2, 200}, {3, 400}, {4, 800}, {5, 1000}, {60, 1000}};
  for (const auto& [attempts, wait] : cases) EXPECT_EQ(game::retry_delay_ms(attempts, settings), wait) << attempts;
}

TEST_F(GameServerProcess, SigtermTellsThePlayersAndExitsCleanly) {
  TestClient client(server_->port());
  ASSERT_TRUE(client.log_in(login("3001", token("3001"))));
  std::string reason;
  // stop() blocks this thread while the client has to keep reading, hence the second thread.
  // `reason` and the close code are read only after the join.
  std::thread reader([&] { reason = client.lost_reason(); });  // answers the closing handshake
  int status = server_->stop();
  reader.join();
  EXPECT_EQ(reason, "shutdown");
  EXPECT_EQ(client.close_code(), 1012);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// A server that stops mid-game tells nobody that the opponent left: both
// players see their connection end with "service restart".
TEST_F(GameServerProcess, AStopMidGameIsNoLeave) {
  TestClient a(server_->port()), b(server_->port());
  ASSERT_TRUE(a.log_in(login("3101", token("3101"))));
  ASSERT_TRUE(b.log_in(login("3102", token("3102"))));
  for (TestClient* c : {&a, &b}) {
    c->send({"join_room", {{"room", "Salón 3"}}});
    c->send({"extension", {{"cmd", "ready"}, {"params", pr::Object{}}}});
  }
  // Both answers to "ready" are awaited, so the server has handled both players' requests before
  // it is told to stop.
  for (TestClient* c : {&a, &b}) ASSERT_TRUE(c->next_of("extension_response", "ready"));
  std::vector<std::string> seen_a, seen_b;
  auto read_all = [](TestClient& c, std::vector<std::string>& seen) {
    while (auto m = c.next()) seen.push_back(m->type + ":" + pr::get_text(m->fields, "cmd").value_or(""));
  };
  // Each thread fills its own list and ends when its connection does, so the lists are read only
  // after both joins.
  std::thread ra([&] { read_all(a, seen_a); }), rb([&] { read_all(b, seen_b); });
  const int status = server_->stop();
  ra.join();
  rb.join();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const auto* seen : {&seen_a, &seen_b}) {
    EXPECT_EQ(std::count(seen->begin(), seen->end(), "extension_response:abandona"), 0);
    // Guards back(), which needs a non-empty list. The last entry ends in a bare colon because
    // connection_lost carries no cmd.
    ASSERT_FALSE(seen->empty());
    EXPECT_EQ(seen->back(), "connection_lost:");
  }
  EXPECT_EQ(a.close_code(), 1012);
  EXPECT_EQ(b.close_code(), 1012);
}

}  // namespace
}  // namespace velmora::testing
