// escoba-scores as a process on loopback, on each backend: real ID tokens
// signed by a scripted issuer, the game server's report with the service
// credential, lists with their ETag and gzip over the wire, a clean stop on
// SIGTERM, and a log that names no token and no e-mail.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <signal.h>
#include <sstream>
#include <thread>

#include "../identity/test_keys.h"
#include "../support/loopback_http_server.h"
#include "../support/server_process.h"
#include "http_call.h"
#include "postgres_cluster.h"
#include "service_fixture.h"

namespace velmora::testing {
namespace {

namespace http = boost::beast::http;

// Written to the credential file for the process and sent as the bearer by the test that plays the
// game server.
constexpr const char* kCredential = "a-shared-secret-of-the-referee";

// Runs once per backend. Each test gets its own folder, issuer, key and process, so the scores and
// the log start fresh with it.
class DaemonTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    for (const char* kind : {"google", "apple"}) {
      // The document is built when it is asked for, not when the route is added, so the issuer's
      // address is read after start() has run. Both account kinds point to the same key set and
      // differ only in their issuer address.
      issuer_.route(std::string("/") + kind + "/.well-known/openid-configuration", [this, kind](const auto&) {
        return LoopbackHttpServer::text(
            200, R"({"issuer":")" + issuer_url(kind) + R"(","jwks_uri":")" + issuer_.url("/jwks") + R"("})",
            "application/json");
      });
    }
    issuer_.route("/jwks", [this](const auto&) {
      return LoopbackHttpServer::text(200, jwks_of({&key_}), "application/json");
    });
    issuer_.start();
    // The file ends in a newline that is not part of the credential; the online-result test sends
    // it without one and is accepted.
    std::ofstream(folder_.path() / "credential") << kCredential << "\n";
    const BackendDatabase database = backend_database(GetParam());
    // A backend that is not available here skips the test, while one that is there but could not
    // be prepared fails it.
    if (!database.skip_reason.empty()) GTEST_SKIP() << database.skip_reason;
    ASSERT_TRUE(database.error.empty()) << database.error;
    database_url_ = database.url;
    server_ = start_scores("data");
    ASSERT_TRUE(server_->ready()) << server_->error();
  }

  // One more process on the same database, with a data folder of its own
  // (on SQLite, `data` is where the scores are).
  std::unique_ptr<ServerProcess> start_scores(const std::string& data, std::vector<std::string> extra = {}) {
    // The shell is there only to send the error output to the log file. SCORES_BINARY becomes $0
    // and the rest $@, and exec replaces the shell, so signals and the exit status are those of
    // escoba-scores itself. The log is opened for appending, so a second process in the same test
    // adds to it.
    std::vector<std::string> args = {
        "-c", "exec \"$0\" \"$@\" 2>>\"" + log_file() + "\"", SCORES_BINARY,
        "--listen", "127.0.0.1:0", "--data", (folder_.path() / data).string(),
        "--trust-google", issuer_url("google"), "--trust-apple", issuer_url("apple"),
        "--service-credential-file", (folder_.path() / "credential").string()};
    if (!database_url_.empty()) {
      args.push_back("--database");
      args.push_back(database_url_);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ServerProcess>("/bin/sh", args);
  }

  std::string issuer_url(const std::string& kind) const { return issuer_.url("/" + kind); }
  std::string log_file() const { return (folder_.path() / "scores.log").string(); }

  // Signs an ID token for the given account kind, valid for ten minutes from now. An empty e-mail
  // leaves out both e-mail claims, as in a token that carries only the subject.
  std::string token(const std::string& kind, const std::string& subject, const std::string& email) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::json claims = {{"iss", issuer_url(kind)}, {"aud", "velmora-escoba"},
                             {"sub", subject},          {"iat", now},
                             {"exp", now + 600}};
    if (!email.empty()) claims.update({{"email", email}, {"email_verified", true}});
    return key_.sign(claims);
  }

  HttpCallResult post(const std::string& path, const std::string& bearer, const std::string& body) {
    return http_call(server_->port(), http::verb::post, path, {{"Authorization", "Bearer " + bearer}}, body);
  }
  HttpCallResult get(const std::string& path, const std::string& bearer,
                     std::map<std::string, std::string> headers = {}) {
    headers["Authorization"] = "Bearer " + bearer;
    return http_call(server_->port(), http::verb::get, path, headers);
  }

  TempFolder folder_;
  std::string database_url_;  // empty on SQLite
  LoopbackHttpServer issuer_;
  TestKey key_ = TestKey::ec("scores-test");
  // Declared last, so it is destroyed first, while the issuer and the folder that the process uses
  // still exist.
  std::unique_ptr<ServerProcess> server_;
};

TEST_P(DaemonTest, CountsWinsOfBothAccountsAndServesTheLists) {
  const std::string ana = token("google", "g-1", "ana@example.com");
  const std::string zoe = token("apple", "001.apple.zoe", "");
  EXPECT_EQ(post("/escoba/vur2edadovind2j1google.php", ana,
                 form({{"nombre", "Ana"}, {"email", "ana@example.com"}, {"photo", ""}})).status, 200);
  // Two wins against one put the Apple player first in the list below.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(post("/escoba/vur2edadovind2j1apple.php", zoe,
                   form({{"idapple", "001.apple.zoe"}, {"nombre", "Zoe"}, {"email", ""}})).status, 200);
  }
  const auto full = get("/escoba/vur2edadovind2j4.php", ana);
  ASSERT_EQ(full.status, 200);
  const auto rows = xml_items(full.body);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].at("nombre"), "Zoe");
  // The list is read by the Google player, so the other player's Apple id comes replaced by an
  // anonymous one, while the reader's own row keeps its e-mail.
  EXPECT_TRUE(rows[0].at("idapple").starts_with("anon-"));
  EXPECT_EQ(rows[1].at("email"), "ana@example.com");

  const std::string etag = full.headers.at("ETag");
  EXPECT_EQ(get("/escoba/vur2edadovind2j4.php", ana, {{"If-None-Match", etag}}).status, 304);
  const auto zipped = get("/escoba/vur2edadovind2j4.php", ana, {{"Accept-Encoding", "gzip"}});
  EXPECT_EQ(zipped.headers.at("Content-Encoding"), "gzip");
  // A list this short may not shrink under gzip, whose header and trailer add bytes of their own,
  // so a little growth is allowed.
  EXPECT_LT(zipped.body.size(), full.body.size() + 40);

  const auto summary = post("/escoba/vur2edadovind2j5facilapple.php", zoe, form({{"idapple", "001.apple.zoe"}}));
  ASSERT_EQ(summary.status, 200);
  EXPECT_EQ(xml_items(summary.body)[0].at("Ganadas1"), "2");
}

// The win submission's own key comes in its Idempotency-Key header.
TEST_P(DaemonTest, AWinSentTwiceWithItsKeyCountsOnce) {
  const std::string ana = token("google", "g-1", "ana@example.com");
  const std::string win = form({{"nombre", "Ana"}, {"email", "ana@example.com"}, {"photo", ""}});
  // The repeat is not refused: it gets 200 and the same count of 1, so a client that lost the
  // first answer can simply send again.
  for (int i = 0; i < 2; ++i) {
    const auto answer = http_call(server_->port(), http::verb::post, "/escoba/vur2edadovind2j1google.php",
                                  {{"Authorization", "Bearer " + ana}, {"Idempotency-Key", "9b2e4f0c-game"}}, win);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(xml_items(answer.body)[0].at("ganadas"), "1");
  }
}

TEST_P(DaemonTest, RefusesTokensItCannotTrustAndKeyVariablesNotTheirs) {
  TestKey stranger = TestKey::ec("scores-test");  // same key id, other key
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch()).count();
  // Issuer, audience, times and e-mail are all as they should be. With the known key id as well,
  // the signature is the one thing left to refuse it by.
  const std::string forged = stranger.sign({{"iss", issuer_url("google")}, {"aud", "velmora-escoba"},
                                            {"sub", "g-1"}, {"email", "ana@example.com"},
                                            {"email_verified", true}, {"iat", now}, {"exp", now + 600}});
  const std::string win = form({{"nombre", "Ana"}, {"email", "ana@example.com"}, {"photo", ""}});
  EXPECT_EQ(post("/escoba/vur2edadovind2j1google.php", forged, win).status, 401);
  // This token is genuine, but the form names another player's e-mail, and a win can be sent only
  // for the account in the token.
  EXPECT_EQ(post("/escoba/vur2edadovind2j1google.php", token("google", "g-2", "eva@example.com"), win).status, 401);
  EXPECT_EQ(http_call(server_->port(), http::verb::post, "/escoba/vur2edadovind2j1google.php", {}, win).status, 401);
  EXPECT_EQ(http_call(server_->port(), http::verb::delete_, "/escoba/borradatosgoogle.php").status, 405);
  // A last look through another account shows that none of the refused submissions left a row
  // behind.
  EXPECT_TRUE(xml_items(get("/escoba/vur2edadovind2j4.php", token("google", "g-2", "eva@example.com")).body).empty());
}

// The report carries the game's name. The first one counts and answers 1; the second, for the same
// game, is accepted but answers 0, and the list still shows one win.
TEST_P(DaemonTest, OnlineResultsNeedTheServiceCredentialAndCountOncePerGame) {
  const std::string report = form({{"game", "room-7-1"}, {"account", "google"}, {"key", "ana@example.com"},
                                   {"nombre", "Ana"}});
  const auto call = [&](const std::string& credential) {
    return http_call(server_->port(), http::verb::post, "/escoba/internal/online-result",
                     {{"Authorization", "Bearer " + credential}}, report);
  };
  EXPECT_EQ(call("not-the-secret").status, 401);
  EXPECT_EQ(xml_items(call(kCredential).body)[0].at("contado"), "1");
  EXPECT_EQ(xml_items(call(kCredential).body)[0].at("contado"), "0");
  const auto list = xml_items(get("/escoba/vur2edadovmulti2google.php",
                                           token("google", "g-1", "ana@example.com")).body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].at("ganadas"), "1");
}

TEST_P(DaemonTest, StopsCleanlyAndLogsNoTokenOrEmail) {
  const std::string ana = token("google", "g-1", "ana@example.com");
  post("/escoba/vur2edadovind2j1google.php", ana, form({{"nombre", "Ana"}, {"email", "ana@example.com"}}));
  // The token and the form name different players, which brings about the refusal whose log line
  // is looked for below. Both e-mails have then passed through the process and could have reached
  // the log.
  post("/escoba/vur2edadovind2j1google.php", token("google", "g-2", "eva@example.com"),
       form({{"email", "ana@example.com"}}));
  post("/escoba/borradatosgoogle.php", ana, form({{"email", "ana@example.com"}}));
  // The process is stopped before the log is read, so that what it writes while shutting down is
  // checked too.
  const int status = server_->stop();
  // WIFEXITED is false for a process killed by the signal, so this asks for an orderly exit with
  // status 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::stringstream log;
  log << std::ifstream(log_file()).rdbuf();
  EXPECT_NE(log.str().find("refused POST /escoba/vur2edadovind2j1google.php from 127.0.0.1: 401"), std::string::npos)
      << log.str();
  EXPECT_EQ(log.str().find("ana@example.com"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("eva@example.com"), std::string::npos) << log.str();
  // Looking for the first 40 characters also finds a token that was logged cut short after them.
  EXPECT_EQ(log.str().find(ana.substr(0, 40)), std::string::npos) << log.str();
}

// True once `done` holds, asking again every 50 ms for at most a minute.
bool eventually(const std::function<bool()>& done) {
  // The steady clock is not moved by changes of the system time. The deadline is looked at only
  // after a failed try, so the condition is asked at least once.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The throwaway cluster's postmaster and backends stopped with SIGSTOP, and
// continued however the test ends.
class PausedCluster {
 public:
  // Stopped processes keep their sockets open, so the server meets silence instead of a closed
  // connection, and only its own time limits can end the wait. A process found in both rounds is
  // listed twice, which does no harm: a further SIGSTOP or SIGCONT changes nothing.
  PausedCluster() {
    for (int round = 0; round < 2; ++round)  // a backend forked meanwhile is caught the second time
      for (int pid : postgres_cluster_processes()) {
        ::kill(pid, SIGSTOP);
        paused_.push_back(pid);
      }
  }
  ~PausedCluster() { go_on(); }
  bool paused() const { return !paused_.empty(); }
  // Clears the list, so that the destructor sends nothing more after an explicit call.
  void go_on() {
    for (int pid : paused_) ::kill(pid, SIGCONT);
    paused_.clear();
  }

 private:
  std::vector<int> paused_;
};

// PostgreSQL stops answering: requests that need it answer 503 with
// Retry-After instead of waiting, /readyz says not ready while /healthz
// stays ok, and both recover once it goes on.
TEST_P(DaemonTest, APausedDatabaseAnswers503AndRecovers) {
  if (GetParam() != Backend::postgresql) GTEST_SKIP() << "PostgreSQL only";
  // Destroys the fixture's process before the next one starts on the same data folder. Assigning
  // directly would have both alive for a moment, since the new one is built first.
  server_.reset();
  // Lowers both database limits so that a blocked request gives up soon, whether it waits for a
  // statement or for a free connection.
  server_ = start_scores("data", {"--database-statement-timeout", "800", "--database-pool-wait", "800"});
  ASSERT_TRUE(server_->ready()) << server_->error();
  const std::string ana = token("google", "g-1", "ana@example.com");
  const std::string win = form({{"nombre", "Ana"}, {"email", "ana@example.com"}, {"photo", ""}});
  // Shows that the process works before the pause, so the 503 answers below come from the stopped
  // database.
  ASSERT_EQ(post("/escoba/vur2edadovind2j1google.php", ana, win).status, 200);
  EXPECT_EQ(http_call(server_->port(), http::verb::get, "/readyz").status, 200);
  {
    // Lives in this block alone: its destructor lets the cluster go on at the closing brace, and
    // also when an assertion leaves the test early.
    PausedCluster paused;
    ASSERT_TRUE(paused.paused());
    auto submitted = post("/escoba/vur2edadovind2j1google.php", ana, win);
    EXPECT_EQ(submitted.status, 503);
    EXPECT_EQ(submitted.headers["Retry-After"], "1");
    const auto listed = get("/escoba/vur2edadovind4j4.php", ana);  // never rendered: needs the store
    EXPECT_EQ(listed.status, 503);
    const auto ready = http_call(server_->port(), http::verb::get, "/readyz");
    EXPECT_EQ(ready.status, 503);
    // Liveness does not depend on the database. If it did, a supervisor would restart a process
    // that only has to wait.
    EXPECT_EQ(http_call(server_->port(), http::verb::get, "/healthz").status, 200);
  }
  EXPECT_TRUE(eventually([&] { return http_call(server_->port(), http::verb::get, "/readyz").status == 200; }));
  // The number of wins is not checked afterwards: the submission carries no key of its own, and
  // several tries may have been counted.
  EXPECT_TRUE(eventually([&] { return post("/escoba/vur2edadovind2j1google.php", ana, win).status == 200; }));
  EXPECT_EQ(get("/escoba/vur2edadovind4j4.php", ana).status, 200);
}

// Two processes on one PostgreSQL database: a win, a new name and a
// deletion made through one are in the other's lists and summary, which it
// had cached before, within a bounded wait.
TEST_P(DaemonTest, TwoProcessesOnOneDatabaseServeEachOthersChanges) {
  if (GetParam() != Backend::postgresql) GTEST_SKIP() << "PostgreSQL only";
  // Shares the database and the credential file with the fixture's process but has its own data
  // folder and port, so what it learns of the other's changes comes through the database.
  auto other = start_scores("other-data");
  ASSERT_TRUE(other->ready()) << other->error();
  const std::string ana = token("google", "g-1", "ana@example.com");
  const auto on_other = [&](const std::string& path) {
    return http_call(other->port(), http::verb::get, path, {{"Authorization", "Bearer " + ana}});
  };
  const auto summary_on_other = [&] {
    const auto answer = http_call(other->port(), http::verb::post, "/escoba/vur2edadovind2j5facilgoogle.php",
                                  {{"Authorization", "Bearer " + ana}}, form({{"email", "ana@example.com"}}));
    const auto found = xml_items(answer.body);
    // An answer without rows gives an empty item, so a check inside eventually reads an empty text
    // and tries again instead of reaching past the end.
    return found.empty() ? Item{} : found[0];
  };
  // Both reads come before the first win, to fill the other process's cache with the empty list
  // and summary. Without them the later checks would pass on a first load and say nothing about
  // refreshing.
  EXPECT_TRUE(xml_items(on_other("/escoba/vur2edadovind2j4.php").body).empty());  // now cached, empty
  EXPECT_EQ(summary_on_other()["Ganadas1"], "null");

  const auto win = [&](const std::string& name) {
    return post("/escoba/vur2edadovind2j1google.php", ana,
                form({{"nombre", name}, {"email", "ana@example.com"}, {"photo", ""}})).status;
  };
  ASSERT_EQ(win("Ana"), 200);
  const auto listed = [&](const std::string& path, const std::string& name, const std::string& wins) {
    const auto rows = xml_items(on_other(path).body);
    // The row count is tested first, so rows[0] is not touched while the list is still empty. It
    // also means that a renamed player must replace the old row, not add a second.
    return rows.size() == 1 && rows[0].at("nombre") == name && rows[0].at("ganadas") == wins;
  };
  EXPECT_TRUE(eventually([&] { return listed("/escoba/vur2edadovind2j4.php", "Ana", "1"); }));
  EXPECT_TRUE(eventually([&] { return summary_on_other()["Posg1"] == "1"; }));
  // Asked once, without waiting: the position above shows that the summary has been refreshed, and
  // the wins come in that same summary.
  EXPECT_EQ(summary_on_other()["Ganadas1"], "1");

  // The renamed submission is also a second win, so the new name and the count of 2 must show
  // together.
  ASSERT_EQ(win("Ana María"), 200);  // a new name shows in every kind's lists
  EXPECT_TRUE(eventually([&] { return listed("/escoba/vur2edadovind2j4.php", "Ana María", "2"); }));
  ASSERT_EQ(post("/escoba/borradatosgoogle.php", ana, form({{"email", "ana@example.com"}})).status, 200);
  // The list and the summary are waited for separately, since both were read before the deletion
  // and each has to drop the player.
  EXPECT_TRUE(eventually([&] { return xml_items(on_other("/escoba/vur2edadovind2j4.php").body).empty(); }));
  EXPECT_TRUE(eventually([&] { return summary_on_other()["Ganadas1"] == "null"; }));
}

// Runs the tests on both backends, with the backend's name in the test name. The two tests that
// need PostgreSQL skip themselves on SQLite.
INSTANTIATE_TEST_SUITE_P(Scores, DaemonTest, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backend_name(info.param); });

}  // namespace
}  // namespace velmora::testing
