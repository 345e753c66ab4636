// escoba-server nodes on one Redis, all started here on free loopback ports
// with their own folders: a game whose node dies or stops goes on at another
// node from its record, and nobody is told that the opponent left.

#include <gtest/gtest.h>

#include <boost/beast/http.hpp>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "cluster_fixture.h"
#include "http_get.h"
#include "record_files.h"
#include "tests/support/haproxy_process.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
using namespace cluster_nodes;

// Both devices play on port `first` until some moves are made, then
// `end_first` ends that node, and both come back on port `then` and finish
// the game.
void play_across(unsigned short first, unsigned short then, Seat& a, Seat& b,
                 const std::function<void()>& end_first) {
  std::thread ta([&] { play_on(first, a, "Salón 2"); });
  std::thread tb([&] { play_on(first, b, "Salón 2"); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (a.moves + b.moves < 6 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  end_first();
  ta.join();
  tb.join();
  a.seen.push_back("-- moved --");
  b.seen.push_back("-- moved --");
  std::thread ra([&] { play_on(then, a, ""); });
  std::thread rb([&] { play_on(then, b, ""); });
  ra.join();
  rb.join();
}

struct Ending {
  const char* name;
  int signal;
};

TEST_F(Cluster, AGameWhoseNodeEndsIsFinishedOnAnotherFromItsRecord) {
  for (const Ending& how : {Ending{"killed", SIGKILL}, Ending{"stopped", SIGTERM}}) {
    SCOPED_TRACE(how.name);
    const std::string n1 = std::string(how.name) + "-1", n2 = std::string(how.name) + "-2";
    auto first = node(n1), second = node(n2);
    ASSERT_TRUE(first->ready()) << first->error();
    ASSERT_TRUE(second->ready()) << second->error();
    const std::string sa = std::string(how.name) + "-a", sb = std::string(how.name) + "-b";
    Seat a{sa, token(sa), load::JugadorOnline({.semilla = 5})};
    Seat b{sb, token(sb), load::JugadorOnline({.semilla = 6})};
    int status = -1;
    play_across(first->port(), second->port(), a, b, [&] {
      if (how.signal == SIGKILL) ::kill(first->pid(), SIGKILL);
      status = first->stop();
    });
    if (how.signal == SIGTERM) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    for (Seat* s : {&a, &b}) {
      EXPECT_TRUE(s->player.terminada()) << s->name;
      EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "extension_response:abandona"), 0) << s->name;
      EXPECT_GE(std::count(s->seen.begin(), s->seen.end(), "extension_response:reanuda"), 1) << s->name;
    }
    EXPECT_TRUE(record_files(games(n1), 0).empty()) << "the first node recorded no game";
    const auto files = record_files(games(n2), 1);
    ASSERT_EQ(files.size(), 1u);
    const auto lines = lines_of(files[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind(R"({"ev":"game")", 0), 0u) << "the record starts with the game";
    EXPECT_EQ(lines.back().rfind(R"({"ev":"end")", 0), 0u) << lines.back();
    const std::string game = files[0].stem().string();
    EXPECT_EQ(trimmed(redis_.cli({"-n", "3", "EXISTS", "escoba:game:" + game + ":lease"})), "0");
    EXPECT_EQ(trimmed(redis_.cli({"-n", "3", "LINDEX", "escoba:game:" + game + ":record", "-1"})), R"({"type":"end","fields":{}})");
  }
}

// A node that stalls past its leases: its game goes on elsewhere, and once
// awake it drops the game without a word, so the game is neither doubled
// nor counted twice.
TEST_F(Cluster, AStalledNodeWakesWithoutItsGameAndSaysNothingOfIt) {
  auto first = node("stall-1"), second = node("stall-2");
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  const std::string ta = token("stall-a"), tb = token("stall-b");
  Seat a{"stall-a", ta, load::JugadorOnline({.semilla = 7})}, b{"stall-b", tb, load::JugadorOnline({.semilla = 8})};
  std::thread pa([&] { play_on(first->port(), a, "Salón 4"); });
  std::thread pb([&] { play_on(first->port(), b, "Salón 4"); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (a.moves + b.moves < 6 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(first->pid(), SIGSTOP);
  // The devices come back through another node while the first one sleeps.
  Seat a2{"stall-a", ta, load::JugadorOnline({.semilla = 9})}, b2{"stall-b", tb, load::JugadorOnline({.semilla = 10})};
  std::thread ra([&] { play_on(second->port(), a2, ""); });
  std::thread rb([&] { play_on(second->port(), b2, ""); });
  ra.join();
  rb.join();
  ::kill(first->pid(), SIGCONT);
  pa.join();
  pb.join();
  EXPECT_TRUE(a2.player.terminada());
  EXPECT_TRUE(b2.player.terminada());
  for (const Seat* s : {&a, &b, &a2, &b2})
    for (const char* verdict : {"abandona", "lohemosechado", "tehemosechado"})
      EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), std::string("extension_response:") + verdict), 0)
          << s->name << " " << verdict;
  const std::string metrics = http_get(first->port(), "/metrics");
  EXPECT_NE(metrics.find("escoba_games 0\n"), std::string::npos) << metrics;
  EXPECT_NE(metrics.find("escoba_games_finished_total 0\n"), std::string::npos) << metrics;
  EXPECT_TRUE(record_files(games("stall-1"), 0).empty());
  EXPECT_EQ(record_files(games("stall-2"), 1).size(), 1u);
}

// Redis away mid-game: the game goes on, the node says it is not ready for
// new players, and the record catches up once Redis is back.
TEST_F(Cluster, AGameGoesOnWhileRedisRestartsAndItsRecordCatchesUp) {
  auto only = node("restart-1");
  ASSERT_TRUE(only->ready()) << only->error();
  Seat a{"restart-a", token("restart-a"), load::JugadorOnline({.semilla = 3})};
  Seat b{"restart-b", token("restart-b"), load::JugadorOnline({.semilla = 4})};
  std::thread pa([&] { play_on(only->port(), a, "Salón 5"); });
  std::thread pb([&] { play_on(only->port(), b, "Salón 5"); });
  auto hold = [&](bool on) { a.hold = on, b.hold = on; };
  wait_for([&] { return a.moves + b.moves >= 4; });
  hold(true);
  redis_.stop();
  wait_for([&] { return http_get(only->port(), "/readyz").starts_with("503"); });
  EXPECT_EQ(http_get(only->port(), "/readyz").substr(0, 3), "503");
  EXPECT_EQ(http_get(only->port(), "/healthz").substr(0, 3), "200");
  const int before = a.moves + b.moves;
  hold(false);
  wait_for([&] { return a.moves + b.moves >= before + 6; });
  hold(true);
  EXPECT_GE(a.moves + b.moves, before + 6) << "the game went on without Redis";
  ASSERT_TRUE(redis_.start());
  hold(false);
  pa.join();
  pb.join();
  EXPECT_TRUE(a.player.terminada());
  EXPECT_TRUE(b.player.terminada());
  const auto files = record_files(games("restart-1"), 1);
  ASSERT_EQ(files.size(), 1u);
  const std::string record = "escoba:game:" + files[0].stem().string() + ":record";
  const std::string end = R"({"type":"end","fields":{}})";
  wait_for([&] { return trimmed(redis_.cli({"-n", "3", "LINDEX", record, "-1"})) == end; });
  EXPECT_EQ(trimmed(redis_.cli({"-n", "3", "LINDEX", record, "0"})).rfind(R"({"type":"start")", 0), 0u);
  EXPECT_EQ(trimmed(redis_.cli({"-n", "3", "LINDEX", record, "-1"})), end);
  wait_for([&] { return http_get(only->port(), "/readyz").starts_with("200"); });
  EXPECT_EQ(http_get(only->port(), "/readyz").substr(0, 3), "200");
}

bool answers_ready(unsigned short port) {
  try {
    return http_get(port, "/readyz").starts_with("200");
  } catch (const std::exception&) {
    return false;
  }
}

// The cluster's one public address: the devices of a game whose node dies
// come back through HAProxy, which sends them to a node that is alive.
TEST_F(Cluster, ThroughTheBalancerBothDevicesComeBackAndFinish) {
  auto first = node("lb-1"), second = node("lb-2");
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  HaproxyProcess balancer(CLUSTER_SCRIPT, folder_.path(), {first->port(), second->port()});
  wait_for([&] { return answers_ready(balancer.port()); });
  ASSERT_TRUE(answers_ready(balancer.port()));
  Seat a{"lb-a", token("lb-a"), load::JugadorOnline({.semilla = 1})};
  Seat b{"lb-b", token("lb-b"), load::JugadorOnline({.semilla = 2})};
  // Both start on the first node, which is then killed mid-game.
  play_across(first->port(), balancer.port(), a, b, [&] {
    ::kill(first->pid(), SIGKILL);
    first->stop();
  });
  EXPECT_TRUE(a.player.terminada());
  EXPECT_TRUE(b.player.terminada());
  EXPECT_EQ(record_files(games("lb-2"), 1).size(), 1u);
}

// The group counts of "inLobby", as a player on `client`'s node sees them.
pr::IntArray group_counts(TestClient& client) {
  client.send({"extension", {{"cmd", "inLobby"}, {"params", pr::Object{{"listaamigos", pr::TextArray{}}}}}});
  auto answer = client.next_of("extension_response", "inLobby");
  if (!answer) return {};
  return pr::get_int_array(pr::get_object(answer->fields, "params").value_or(pr::Object{}), "usuarios")
      .value_or(pr::IntArray{});
}

// Every node counts the players in each group on every node; a node that
// dies takes its players out of the counts.
TEST_F(Cluster, GroupCountsAreTheClustersAndANodeThatDiedLeavesNone) {
  auto first = node("lobby-1"), second = node("lobby-2");
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  TestClient ana(first->port()), bea(second->port());
  ASSERT_TRUE(ana.log_in(login("lobby-a", token("lobby-a"))));
  ASSERT_TRUE(bea.log_in(login("lobby-b", token("lobby-b"))));
  ana.send({"extension", {{"cmd", "inGroup"}, {"params", pr::Object{{"inGroup", "1"}}}}});
  ASSERT_TRUE(ana.next_of("extension_response", "inGroup"));
  pr::IntArray seen;
  wait_for([&] { return (seen = group_counts(bea)) == pr::IntArray{1, 0}; });
  EXPECT_EQ(seen, (pr::IntArray{1, 0})) << "Ana, on the other node, is in group 1";
  bea.send({"extension", {{"cmd", "inGroup"}, {"params", pr::Object{{"inGroup", "2"}}}}});
  ASSERT_TRUE(bea.next_of("extension_response", "inGroup"));
  wait_for([&] { return (seen = group_counts(ana)) == pr::IntArray{1, 1}; });
  EXPECT_EQ(seen, (pr::IntArray{1, 1}));
  ::kill(first->pid(), SIGKILL);
  first->stop();
  wait_for([&] { return (seen = group_counts(bea)) == pr::IntArray{0, 1}; });
  EXPECT_EQ(seen, (pr::IntArray{0, 1})) << "a dead node's players are not counted for long";
}

// A second login of one identity on another node replaces the first, as on
// one node; a game the first sat at stays with the node that owns it, and
// the second login's node carries the player to it.
TEST_F(Cluster, ASecondLoginOnAnotherNodeReplacesTheFirst) {
  auto first = node("again-1"), second = node("again-2");
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  {
    const std::string t = token("again-c");
    TestClient here(first->port());
    ASSERT_TRUE(here.log_in(login("again-c", t)));
    TestClient there(second->port());
    ASSERT_TRUE(there.log_in(login("again-c", t)));
    EXPECT_EQ(here.lost_reason(), "replaced");
  }
  Seat a{"again-a", token("again-a"), load::JugadorOnline({.semilla = 11})};
  Seat b{"again-b", token("again-b"), load::JugadorOnline({.semilla = 12})};
  std::thread ta([&] { play_on(first->port(), a, "Salón 2"); });
  std::thread tb([&] { play_on(first->port(), b, "Salón 2"); });
  wait_for([&] { return a.moves + b.moves >= 6; });
  {
    // Ana logs in again on the second node mid-game; her first device is let go.
    TestClient again(second->port());
    again.next();
    again.send(login(a.name, a.token));
    EXPECT_TRUE(again.next_of("login"));
    ta.join();
  }
  a.seen.push_back("-- moved --");
  play_on(second->port(), a, "");  // and she plays on from there
  tb.join();
  EXPECT_TRUE(a.player.terminada());
  EXPECT_TRUE(b.player.terminada());
  for (const Seat* s : {&a, &b})
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "extension_response:abandona"), 0) << s->name;
  EXPECT_GE(std::count(a.seen.begin(), a.seen.end(), "extension_response:reanuda"), 1);
  EXPECT_EQ(record_files(games("again-1"), 1).size(), 1u) << "the owner finished the game";
  EXPECT_TRUE(record_files(games("again-2"), 0).empty());
}

// A rolling restart under play: each node in turn is stopped (SIGTERM, as a
// deploy does) while the game is on it, and the devices come back on the
// next one; the game finishes, once, with no "abandona".
TEST_F(Cluster, ARollingRestartOfThreeNodesLosesNoGame) {
  std::vector<std::unique_ptr<ServerProcess>> nodes;
  for (const char* id : {"roll-1", "roll-2", "roll-3"}) {
    nodes.push_back(node(id));
    ASSERT_TRUE(nodes.back()->ready()) << nodes.back()->error();
  }
  Seat a{"roll-a", token("roll-a"), load::JugadorOnline({.semilla = 21})};
  Seat b{"roll-b", token("roll-b"), load::JugadorOnline({.semilla = 22})};
  for (std::size_t i = 0; i < nodes.size() && !(a.player.terminada() && b.player.terminada()); ++i) {
    const std::string room = i == 0 ? "Salón 6" : "";
    const int moved = a.moves + b.moves;
    std::thread ta([&] { play_on(nodes[i]->port(), a, room); });
    std::thread tb([&] { play_on(nodes[i]->port(), b, room); });
    // The last node keeps the game to its end.
    if (i + 1 < nodes.size()) {
      wait_for([&] { return a.moves + b.moves >= moved + 6 || a.player.terminada(); });
      EXPECT_EQ(nodes[i]->stop(), 0) << "node " << i + 1 << " stops cleanly";
    }
    ta.join();
    tb.join();
  }
  EXPECT_TRUE(a.player.terminada());
  EXPECT_TRUE(b.player.terminada());
  for (const Seat* s : {&a, &b})
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "extension_response:abandona"), 0) << s->name;
  EXPECT_EQ(record_files(games("roll-3"), 1).size(), 1u);
  EXPECT_TRUE(record_files(games("roll-1"), 0).empty());
  EXPECT_TRUE(record_files(games("roll-2"), 0).empty());
}

// A stop meets everything that can hold it at once: Redis stalled (its
// lease releases go unanswered) and a client that never reads, so never
// answers the close. The daemon's own grace is long here, so only the
// node's bounded steps can end the stop cleanly; the game then goes on at
// another node once Redis wakes and the unreleased lease has run out.
TEST_F(Cluster, AStopFinishesWhenRedisStallsAndAClientNeverAnswersTheClose) {
  auto first = node("hold-1", {"--stop-grace", "60"}), second = node("hold-2");
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  TestClient silent(first->port());
  ASSERT_TRUE(silent.log_in(login("hold-c", token("hold-c"))));
  Seat a{"hold-a", token("hold-a"), load::JugadorOnline({.semilla = 13})};
  Seat b{"hold-b", token("hold-b"), load::JugadorOnline({.semilla = 14})};
  int status = -1;
  play_across(first->port(), second->port(), a, b, [&] {
    ::kill(redis_.pid(), SIGSTOP);
    status = first->stop(std::chrono::seconds(30));
    ::kill(redis_.pid(), SIGCONT);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  for (Seat* s : {&a, &b}) {
    EXPECT_TRUE(s->player.terminada()) << s->name;
    EXPECT_EQ(std::count(s->seen.begin(), s->seen.end(), "extension_response:abandona"), 0) << s->name;
  }
  EXPECT_EQ(record_files(games("hold-2"), 1).size(), 1u);
}

// Takes the record's entries and trims it to its first `keep`, in one step,
// as a Redis that lost its last writes would come back.
std::vector<std::string> take_and_trim(const RedisProcess& redis, const std::string& record, int keep) {
  const std::string script =
      "local l = redis.call('LRANGE', KEYS[1], 0, -1) redis.call('LTRIM', KEYS[1], 0, ARGV[1] - 1) return l";
  std::vector<std::string> entries;
  std::istringstream out(redis.cli({"-n", "3", "EVAL", script, "1", record, std::to_string(keep)}));
  for (std::string line; std::getline(out, line);) entries.push_back(line);
  return entries;
}

// Redis loses acknowledged entries behind the owner's back (here: its list
// trimmed while the players wait): the owner's next write finds the record
// too short, and the owner writes the lost entries again before it, so the
// record ends whole, each entry once and in place.
TEST_F(Cluster, EntriesARedisLostAreWrittenAgainByTheOwnerSoTheRecordHasNoHole) {
  auto only = node("hole-1");
  ASSERT_TRUE(only->ready()) << only->error();
  Seat a{"hole-a", token("hole-a"), load::JugadorOnline({.semilla = 15})};
  Seat b{"hole-b", token("hole-b"), load::JugadorOnline({.semilla = 16})};
  std::thread pa([&] { play_on(only->port(), a, "Salón 7"); });
  std::thread pb([&] { play_on(only->port(), b, "Salón 7"); });
  std::string record;
  std::vector<std::vector<std::string>> before;
  struct Loss {
    int after_moves;
    int keep;  // entries left: all but the last, then only the start
  };
  for (const Loss& loss : {Loss{4, -1}, Loss{10, 1}}) {
    wait_for([&] { return a.moves + b.moves >= loss.after_moves || a.player.terminada(); });
    a.hold = b.hold = true;
    if (record.empty()) record = trimmed(redis_.cli({"-n", "3", "--raw", "KEYS", "escoba:game:*:record"}));
    const int length = std::stoi(trimmed(redis_.cli({"-n", "3", "LLEN", record})));
    ASSERT_GE(length, 3) << record;
    before.push_back(take_and_trim(redis_, record, loss.keep < 0 ? length - 1 : loss.keep));
    a.hold = b.hold = false;
  }
  pa.join();
  pb.join();
  EXPECT_TRUE(a.player.terminada());
  EXPECT_TRUE(b.player.terminada());
  const std::string end = R"({"type":"end","fields":{}})";
  std::vector<std::string> after;
  wait_for([&] {
    after = take_and_trim(redis_, record, 1 << 20);
    return !after.empty() && after.back() == end;
  });
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), end);
  for (const auto& snapshot : before) {
    ASSERT_GE(after.size(), snapshot.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + snapshot.size()), snapshot);
  }
}

// A node killed with a result it could not send (the score server was
// down): the result waits in Redis, and the node still alive sends it once
// the score server is back. It counts once.
TEST_F(Cluster, AResultADeadNodeOwedIsSentByALiveNode) {
  const auto credential = folder_.path() / "service-credential";
  std::ofstream(credential) << "a-shared-secret-of-some-length\n";
  const std::string scores_at = "127.0.0.1:" + std::to_string(restartable_loopback_port());
  const std::vector<std::string> reporting{"--scores-url", "http://" + scores_at, "--service-credential-file",
                                           credential.string(), "--report-first-retry", "100",
                                           "--report-max-retry", "400", "--report-timeout", "300"};
  auto first = node("owed-1", reporting), second = node("owed-2", reporting);
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  const auto pending = [&] { return trimmed(redis_.cli({"-n", "3", "ZCARD", "escoba:outbox:created"})); };
  // A draw reports nothing: games are played until one has a winner.
  const std::string ta = token("owed-a"), tb = token("owed-b");
  for (std::uint64_t game = 0; game < 10 && pending() == "0"; ++game) {
    Seat a{"owed-a", ta, load::JugadorOnline({.semilla = 5 + 2 * game})};
    Seat b{"owed-b", tb, load::JugadorOnline({.semilla = 6 + 2 * game})};
    std::thread pa([&] { play_on(first->port(), a, "Salón 3"); });
    play_on(first->port(), b, "Salón 3");
    pa.join();
  }
  ASSERT_EQ(pending(), "1") << "the result waits in Redis";
  ::kill(first->pid(), SIGKILL);
  first->stop();
  ServerProcess scores(ESCOBA_SCORES, {"--listen", scores_at, "--data", (folder_.path() / "scores").string(),
                                       "--trust-google", trimmed(idp_->url("")), "--service-credential-file",
                                       credential.string()});
  ASSERT_TRUE(scores.ready()) << scores.error();
  wait_for([&] { return pending() == "0"; });
  EXPECT_EQ(pending(), "0") << "the live node sent it";
  const std::string list = http_get(scores.port(), "/escoba/vur2edadovmulti4.php", ta);
  EXPECT_EQ(list.substr(0, 3), "200") << list;
  std::size_t wins = 0;
  for (auto at = list.find("<ganadas>1</ganadas>"); at != std::string::npos; at = list.find("<ganadas>", at + 1)) ++wins;
  EXPECT_EQ(wins, 1u) << list;
}

// escoba-load's players whose node is killed mid-game come back through
// the balancer, which hashes each pair of players to one node, and every
// game finishes.
TEST_F(Cluster, LoadPlayersWhoseNodeDiesRejoinThroughTheBalancerAndFinishEveryGame) {
  auto first = node("kill-1"), second = node("kill-2");
  ASSERT_TRUE(first->ready()) << first->error();
  ASSERT_TRUE(second->ready()) << second->error();
  HaproxyProcess balancer(CLUSTER_SCRIPT, folder_.path(), {first->port(), second->port()}, "url_param pair");
  wait_for([&] { return answers_ready(balancer.port()); });
  ASSERT_TRUE(answers_ready(balancer.port()));
  CommandResult run;
  std::thread load([&] {
    run = run_command(ESCOBA_LOAD, {"--server", "ws://127.0.0.1:" + std::to_string(balancer.port()), "--server-pid",
                                    std::to_string(second->pid()), "--idp-data", (folder_.path() / "idp").string(),
                                    "--idp", ESCOBA_IDP, "--games", "8", "--one-game", "--rejoin", "--open-loop",
                                    "400", "--seconds", "60"});
  });
  // The hash of the pairs over two named nodes is fixed: some always land here.
  const auto playing_here = [&] { return http_get(first->port(), "/metrics").find("escoba_games 0\n") == std::string::npos; };
  wait_for(playing_here);
  EXPECT_TRUE(playing_here());
  ::kill(first->pid(), SIGKILL);
  first->stop();
  load.join();
  EXPECT_EQ(run.exit_code, 0) << run.out;
  EXPECT_NE(run.out.find("games finished: 8.0 of 8 (100.0 %)"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("rejoins after the server went away: 0\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace velmora::testing
