// The game server's edge over real WebSockets on loopback: logins, refused
// frames, the frame and rate limits, silent clients, replaced connections,
// a whole game between two scripted players, a drop and a shutdown.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "edge_server.h"
#include "record_files.h"
#include "scripted_seat.h"
#include "test_client.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
using server::game::EdgeLimits;

struct LoginCase {
  const char* name;
  pr::Message request;
  const char* event;
  const char* code;
};

// PrefixVerifier takes whatever follows "good:" as the subject, so "good:bea" passes the verifier
// and fails only when its subject "bea" is compared with the name "ana", while "forged" lacks the
// prefix and fails in the verifier itself.
TEST(Edge, LoginChecksTheTokenAndItsSubject) {
  EdgeServer server;
  ASSERT_TRUE(server.started());
  const LoginCase cases[] = {
      {"good token", login("ana", "good:ana"), "login", ""},
      {"name is not the subject", login("ana", "good:bea"), "login_error", "name_mismatch"},
      {"token refused", login("ana", "forged"), "login_error", "bad_token"},
      {"other zone", login("ana", "good:ana", "poker"), "login_error", "no_such_zone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh connection for each case, since one that has logged in answers any later login with
    // already_logged_in.
    TestClient client(server.port());
    // The server speaks first, so its greeting has to be read before the next event can be taken
    // as the login's answer.
    ASSERT_EQ(client.next()->type, "connection");
    client.send(c.request);
    auto answer = client.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, c.event);
    EXPECT_EQ(text_of(answer, "code"), c.code);
  }
}

// The early join_room must cost nothing but an error: the login that follows on the same
// connection still succeeds.
TEST(Edge, AConnectionLogsInOnceAndNothingElseComesFirst) {
  EdgeServer server;
  TestClient client(server.port());
  client.next();
  client.send({"join_room", {{"room", "The Lobby"}}});
  auto refused = client.next();
  EXPECT_EQ(refused->type, "request_error");
  EXPECT_EQ(text_of(refused, "code"), "not_logged_in");
  client.send(login("ana", "good:ana"));
  EXPECT_EQ(client.next()->type, "login");
  client.send(login("ana", "good:ana"));
  EXPECT_EQ(text_of(client.next_of("login_error"), "code"), "already_logged_in");
}

struct FrameCase {
  const char* name;
  std::string text;
  bool binary;
  const char* code;
};

TEST(Edge, BadFramesAreRefusedAndTheConnectionGoesOn) {
  EdgeServer server;
  TestClient client(server.port());
  client.next();
  // All cases share one connection that has not logged in. The last two still get their own codes
  // rather than not_logged_in, so a frame's form and fields are judged before the login state.
  const FrameCase cases[] = {
      {"not JSON", "{{{", false, "malformed"},
      {"untyped value", R"({"type":"login","fields":{"name":"ana"}})", false, "malformed"},
      {"binary frame", "\x01\x02", true, "binary_frame"},
      {"unknown request", R"({"type":"teleport","fields":{}})", false, "unknown_request"},
      {"mistyped field", R"({"type":"join_room","fields":{"room":{"i":1}}})", false, "bad_fields"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.binary)
      client.send_binary(c.text);
    else
      client.send_text(c.text);
    auto answer = client.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, "request_error");
    EXPECT_EQ(text_of(answer, "code"), c.code);
  }
  // This login succeeds only if none of the refusals above closed the connection.
  client.send(login("ana", "good:ana"));
  EXPECT_EQ(client.next()->type, "login");
}

TEST(Edge, AnOversizedFrameClosesOnlyItsConnection) {
  EdgeLimits limits;
  limits.decode.max_bytes = 1024;
  EdgeServer server(limits);
  TestClient big(server.port());
  big.next();
  // The text alone is 2000 bytes, past the limit of 1024 whatever the encoding adds around it.
  big.send({"public_message", {{"text", std::string(2000, 'x')}}});
  EXPECT_FALSE(big.next());

  TestClient other(server.port());
  EXPECT_TRUE(other.log_in(login("bea", "good:bea")));
}

TEST(Edge, AFloodIsRateLimitedThenClosed) {
  EdgeLimits limits;
  limits.rate_per_second = 1;
  // Twelve requests sent at once spend the burst of 3, and the rest count as drops. Drops 1 to 4
  // are answered with rate_limited, and the 5th reaches flood_drops and ends the connection. The
  // count relies on the requests arriving within a second, before a new token is earned.
  limits.rate_burst = 3;
  limits.flood_drops = 5;
  EdgeServer server(limits);
  TestClient client(server.port());
  client.next();
  for (int i = 0; i < 12; ++i) client.send({"room_list", {{"group", "Grupo1"}}});
  int rate_limited = 0;
  std::optional<pr::Message> last;
  // The loop ends when the closed connection yields no more events, which leaves the server's
  // parting event in last.
  while (auto m = client.next()) {
    if (text_of(m, "code") == "rate_limited") ++rate_limited;
    last = m;
  }
  EXPECT_EQ(rate_limited, 4);  // the 4th to the 7th requests; the 8th closes
  ASSERT_TRUE(last);
  EXPECT_EQ(last->type, "connection_lost");
  EXPECT_EQ(text_of(last, "reason"), "flood");
}

// A client that sends and never reads: its answers pile up in the server
// until the bounded queue drops it; everyone else goes on.
TEST(Edge, AClientThatNeverReadsIsDropped) {
  EdgeLimits limits = fast_players();
  // Answers first fill the socket buffers and only then this queue, so far more than 1024 frames
  // may be needed.
  limits.max_queued_events = 1024;
  EdgeServer server(limits);
  TestClient deaf(server.port());
  int sent = 0;
  while (sent < 2'000'000 && deaf.send_text("{}")) ++sent;  // each gets a request_error back
  // A failed send is how the drop shows here; the cap keeps the test finite if the server never
  // drops the client.
  EXPECT_LT(sent, 2'000'000);
  TestClient other(server.port());
  EXPECT_TRUE(other.log_in(login("bea", "good:bea")));
}

TEST(Edge, ASilentConnectionThatNeverLogsInIsDropped) {
  EdgeLimits limits;
  limits.heartbeat_interval = std::chrono::milliseconds(20);
  limits.heartbeat_timeout = std::chrono::milliseconds(60);
  EdgeServer server(limits);
  TestClient silent(server.port());
  // Not reading means not answering pings.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The greeting was sent before the drop and waits in the client's socket buffer, so it can still
  // be read. Reading any earlier could answer a ping and keep the connection alive.
  EXPECT_EQ(silent.next()->type, "connection");
  EXPECT_FALSE(silent.drain());
}

TEST(Edge, ASecondLoginOfTheSameIdentityReplacesTheFirst) {
  EdgeServer server;
  TestClient first(server.port());
  ASSERT_TRUE(first.log_in(login("ana", "good:ana")));
  TestClient second(server.port());
  EXPECT_TRUE(second.log_in(login("ana", "good:ana")));
  EXPECT_EQ(first.lost_reason(), "replaced");
}

TEST(Edge, TwoScriptedPlayersPlayAWholeGame) {
  EdgeServer server(fast_players());
  Seat ana(server.port(), "ana", 11), bea(server.port(), "bea", 12);
  // Each seat plays on its own thread because both must be answering for the game to advance. The
  // joins come before any check, as the threads write the state read below.
  std::thread a([&] { ana.play(); }), b([&] { bea.play(); });
  a.join();
  b.join();
  std::set<int> signals;
  for (Seat* s : {&ana, &bea}) {
    SCOPED_TRACE(s->name);
    EXPECT_TRUE(s->player.terminada());
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(s->player.rechazos().empty()) << s->player.rechazos().front();
    EXPECT_GT(s->player.jugadas(), 10);
    signals.insert(s->player.estados().begin(), s->player.estados().end());
  }
  // The set merges both seats, so a signal counts whichever player saw it, and one outside these
  // four fails the test.
  EXPECT_EQ(signals, (std::set<int>{2, 6, 8, 10}));
  EXPECT_EQ(ana.player.relevadas(), bea.player.relevadas());

  // The game's record, one file named by its id.
  const auto files = record_files(server.folder(), 1);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".jsonl");
  std::ifstream in(files[0]);
  std::string first;
  std::getline(in, first);
  EXPECT_TRUE(first.starts_with(R"({"ev":"game")")) << first;
}

TEST(Edge, ADroppedPlayerIsToldToTheOpponent) {
  EdgeServer server;
  Seat ana(server.port(), "ana", 21), bea(server.port(), "bea", 22);
  // Ana stops after her second play with the connection still open, and joining her thread first
  // means nothing else is using her client when it drops. Bea must be joined after the drop, since
  // her loop waits for the event it causes.
  std::thread a([&] { ana.play([](const Seat& s, const pr::Message&) { return s.player.jugadas() >= 2; }); });
  std::thread b([&] { bea.play([](const Seat&, const pr::Message& e) { return text_of(e, "cmd") == "casiloechamos"; }); });
  a.join();
  ana.client.drop();
  b.join();
  EXPECT_TRUE(bea.got("casiloechamos"));
}

TEST(Edge, ShuttingDownTellsEveryConnection) {
  EdgeServer server;
  TestClient client(server.port());
  ASSERT_TRUE(client.log_in(login("ana", "good:ana")));
  // This returns once the hub has run its shutdown on the io thread, which keeps running and can
  // still deliver the event read next.
  server.shut_down();
  EXPECT_EQ(client.lost_reason(), "shutdown");
}

}  // namespace
}  // namespace velmora::testing
