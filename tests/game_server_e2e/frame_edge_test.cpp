// The server's WebSocket framing against a real edge on loopback, written
// byte by byte: what it answers to each frame a client may or must not
// send, and that one client's bad frames leave everybody else playing.

#include <gtest/gtest.h>

#include "protocol/codec.h"
#include "client_frames.h"
#include "edge_server.h"
#include "raw_client.h"
#include "test_client.h"

namespace velmora::testing {
namespace {

namespace pr = protocol;
constexpr std::uint8_t kFin = 0x80, kText = 1, kBinary = 2, kClose = 8, kPing = 9, kPong = 10;

std::optional<pr::Message> event_of(const std::optional<ServerFrame>& f) {
  if (!f || f->opcode != kText) return std::nullopt;
  auto decoded = pr::decode(f->payload, {.max_bytes = 1 << 20});
  if (auto* m = std::get_if<pr::Message>(&decoded)) return *m;
  return std::nullopt;
}

// A frame the server must refuse: it closes with this code, and a game
// elsewhere goes on.
struct RefusedCase {
  const char* name;
  std::string bytes;
  std::uint16_t code;
};

TEST(FrameEdge, FramesAClientMustNotSendCloseWithTheirCode) {
  server::game::EdgeLimits limits;
  limits.decode.max_bytes = 1024;
  EdgeServer server(limits);
  TestClient ana(server.port());
  ASSERT_TRUE(ana.log_in(login("ana", "good:ana")));
  const std::string unmasked_text = std::string("\x81\x02", 2) + "hi";
  const RefusedCase cases[] = {
      {"unmasked", unmasked_text, 1002},
      {"a reserved bit", masked(kFin | 0x40 | kText, "{}"), 1002},
      {"a fragmented ping", masked(kPing, ""), 1002},
      {"a continuation first", masked(kFin, "{}"), 1002},
      {"over the size limit", masked(kFin | kText, std::string(2000, ' ')), 1009},
      {"fragments over the size limit", masked(kText, std::string(800, ' ')) + masked(kFin, std::string(800, ' ')),
       1009},
      {"text that is not UTF-8", masked(kFin | kText, "\"\xc3\x28\""), 1007},
      {"a close code no peer may send", masked(kFin | kClose, std::string("\x03\xee", 2)), 1002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(server.port());
    ASSERT_TRUE(raw.upgraded());
    EXPECT_EQ(event_of(raw.next())->type, "connection");
    raw.send_bytes(c.bytes);
    auto close = raw.next_of(kClose);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->close_code(), c.code);
    EXPECT_TRUE(raw.ended());
  }
  ana.send({"room_list", {{"group", "Grupo1"}}});
  EXPECT_EQ(ana.next()->type, "room_list");
}

TEST(FrameEdge, ControlFramesAndFragmentsOfALogin) {
  EdgeServer server;
  RawClient raw(server.port());
  ASSERT_TRUE(raw.upgraded());
  EXPECT_EQ(event_of(raw.next())->type, "connection");
  const std::string request = pr::encode(login("ana", "good:ana"));
  const std::size_t half = request.size() / 2;
  // A ping and a pong between the fragments; the ping is answered at once.
  raw.send_bytes(masked(kText, request.substr(0, half)) + masked(kFin | kPing, "beat") + masked(kFin | kPong, ""));
  auto pong = raw.next();
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->opcode, kPong);
  EXPECT_EQ(pong->payload, "beat");
  raw.send_bytes(masked(0, "") + masked(kFin, request.substr(half)));
  EXPECT_EQ(event_of(raw.next_of(kText))->type, "login");
  // A binary frame is answered, not closed on.
  raw.send_bytes(masked(kFin | kBinary, "\x01"));
  auto refused = event_of(raw.next_of(kText));
  ASSERT_TRUE(refused);
  EXPECT_EQ(pr::get_text(refused->fields, "code"), "binary_frame");
}

TEST(FrameEdge, TheClientsCloseIsEchoedThenTheSocketCloses) {
  EdgeServer server;
  struct Case {
    const char* name;
    std::string payload;
    std::uint16_t echoed;
  };
  const Case cases[] = {
      {"normal, with a reason", std::string("\x03\xe8", 2) + "adios", 1000},
      {"an application's code", std::string("\x0f\xa0", 2), 4000},
      {"no code", "", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(server.port());
    ASSERT_TRUE(raw.upgraded());
    raw.next();
    raw.send_bytes(masked(kFin | kClose, c.payload));
    auto close = raw.next_of(kClose);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->close_code(), c.echoed);
    EXPECT_TRUE(raw.ended());
  }
}

// The server's own close waits behind the events queued before it, and the
// socket closes once the client answers it.
TEST(FrameEdge, AServerCloseComesAfterItsEventsAndWaitsForTheAnswer) {
  EdgeServer server;
  RawClient raw(server.port());
  ASSERT_TRUE(raw.upgraded());
  raw.next();
  raw.send_bytes(masked(kFin | kText, pr::encode(login("ana", "good:ana"))));
  EXPECT_EQ(event_of(raw.next())->type, "login");
  raw.send_bytes(masked(kFin | kText, pr::encode({"logout", {}})));
  auto lost = event_of(raw.next_of(kText));
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->type, "connection_lost");
  auto close = raw.next();
  ASSERT_TRUE(close);
  EXPECT_EQ(close->opcode, kClose);
  EXPECT_EQ(close->close_code(), 1000);
  raw.send_bytes(masked(kFin | kClose, close->payload));
  EXPECT_TRUE(raw.ended());
}

}  // namespace
}  // namespace velmora::testing
