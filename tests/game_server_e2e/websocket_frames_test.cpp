// The server's frame reader and writer: what a client may send, what it is
// refused for and with which close code, and that bytes arriving in any
// split read the same as arriving at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/game/net/websocket_frames.h"
#include "client_frames.h"

namespace velmora::server::game {
namespace {

using Kind = FrameEvent::Kind;
using velmora::testing::masked;

// A copy of a FrameEvent that owns its payload, since read_all erases the bytes it came from. The
// defaults let cases leave out the code and the text flag where they are 0 and false, but the
// comparison still covers all four fields.
struct Seen {
  Kind kind;
  std::string payload;
  std::uint16_t code = 0;
  bool text = false;
  bool operator==(const Seen&) const = default;
};

// Found by GoogleTest when it prints a mismatch. The text flag isn't printed, so two values that
// differ only in it look alike.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{kind " << static_cast<int>(s.kind) << ", \"" << s.payload << "\", code " << s.code << "}";
}

// Feeds `bytes` in pieces of `step` bytes (0: all at once) the way a
// session does: what a call leaves is kept and the next piece added to it.
std::vector<Seen> read_all(const std::string& bytes, std::size_t step = 0, std::size_t max = 1024) {
  FrameReader reader(max);
  std::vector<Seen> seen;
  std::string pending;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t n = step ? std::min(step, bytes.size() - at) : bytes.size();
    pending.append(bytes, at, n);
    at += n;
    std::size_t used = 0;
    for (;;) {
      // Each call gets the bytes not yet used. An incomplete event that used some bytes may be
      // followed by more in the same buffer, so the reader is asked again; one that used none
      // needs the next piece. The order matters: `used` is raised before either case is decided.
      FrameEvent e = reader.next(pending.data() + used, pending.size() - used);
      used += e.used;
      if (e.kind == Kind::incomplete) {
        if (e.used == 0) break;
        continue;
      }
      seen.push_back({e.kind, std::string(e.payload), e.code, e.text});
      // Nothing is read after a failure or a close, so whatever follows in `bytes` is ignored.
      if (e.kind == Kind::failure || e.kind == Kind::close) return seen;
    }
    // Only used bytes are dropped; the rest stays in front of the next piece, as a frame's header
    // may be split between two.
    pending.erase(0, used);
  }
  return seen;
}

// Writes the length as one byte, so it suits payloads of up to 125 bytes: "hola" with a first byte
// of 0x81 becomes 0x81 0x04 and the four letters.
std::string unmasked(std::uint8_t first, std::string_view payload) {
  std::string f;
  f.push_back(static_cast<char>(first));
  f.push_back(static_cast<char>(payload.size()));
  f.append(payload);
  return f;
}

// The final-fragment bit, combined with the opcode: kFin | 1 is a whole text message, a plain 1 is
// the start of a fragmented one.
constexpr std::uint8_t kFin = 0x80;
// Close codes travel high byte first: 0x03 times 256 plus 0xe8 is 1000. In the same way the cases
// below write 4000 as 0f a0, 1005 as 03 ed and 999 as 03 e7.
const std::string kCode1000("\x03\xe8", 2);

struct StreamCase {
  const char* name;
  std::string bytes;
  std::vector<Seen> expected;
};

TEST(FrameReader, TakesWhatAClientMaySendAndRefusesTheRest) {
  // 0xfe is the mask bit with length 126, which means that the next two bytes hold the length:
  // 0x07d0, or 2000. "abcd" is the mask key and no payload follows, so the refusal can rest only
  // on the header, against read_all's default limit of 1024.
  const std::string big_header = std::string("\x81\xfe\x07\xd0", 4) + "abcd";  // 2000 bytes announced
  // Fragments that complete nothing give no event, so a case lists only what comes out. The two
  // fragments of 600 bytes each fit the limit of 1024 and exceed it only together, at 1200.
  const StreamCase cases[] = {
      {"a masked text frame", masked(kFin | 1, "hola"), {{Kind::message, "hola", 0, true}}},
      {"a binary frame", masked(kFin | 2, "\xff\x01"), {{Kind::message, "\xff\x01", 0, false}}},
      {"an empty text frame", masked(kFin | 1, ""), {{Kind::message, "", 0, true}}},
      {"fragments joined",
       masked(1, "ho") + masked(0, "") + masked(kFin | 0, "la"),
       {{Kind::message, "hola", 0, true}}},
      {"control frames between fragments",
       masked(1, "ho") + masked(kFin | 9, "p") + masked(kFin | 10, "") + masked(kFin | 0, "la"),
       {{Kind::ping, "p"}, {Kind::pong, ""}, {Kind::message, "hola", 0, true}}},
      {"a close with a code and reason", masked(kFin | 8, kCode1000 + "adios"), {{Kind::close, "adios", 1000}}},
      {"a close without a code", masked(kFin | 8, ""), {{Kind::close, "", close_code::kNoCode}}},
      {"a close with an application code", masked(kFin | 8, std::string("\x0f\xa0", 2)), {{Kind::close, "", 4000}}},
      {"an unmasked frame", unmasked(kFin | 1, "hola"), {{Kind::failure, "", close_code::kProtocolError}}},
      {"a reserved bit", masked(kFin | 0x40 | 1, "x"), {{Kind::failure, "", close_code::kProtocolError}}},
      {"an unknown opcode", masked(kFin | 3, "x"), {{Kind::failure, "", close_code::kProtocolError}}},
      {"a continuation with nothing to continue", masked(kFin | 0, "x"),
       {{Kind::failure, "", close_code::kProtocolError}}},
      {"a new message inside a fragmented one", masked(1, "a") + masked(kFin | 1, "b"),
       {{Kind::failure, "", close_code::kProtocolError}}},
      {"a fragmented control frame", masked(9, "p"), {{Kind::failure, "", close_code::kProtocolError}}},
      {"a control frame over 125 bytes", masked(kFin | 9, std::string(126, 'p')),
       {{Kind::failure, "", close_code::kProtocolError}}},
      {"a close of one byte", masked(kFin | 8, "\x03"), {{Kind::failure, "", close_code::kProtocolError}}},
      {"a close with a code no peer may send", masked(kFin | 8, std::string("\x03\xed", 2)),
       {{Kind::failure, "", close_code::kProtocolError}}},
      {"a close code below the range", masked(kFin | 8, std::string("\x03\xe7", 2)),
       {{Kind::failure, "", close_code::kProtocolError}}},
      {"a close reason that is not UTF-8", masked(kFin | 8, kCode1000 + "\xc3"),
       {{Kind::failure, "", close_code::kBadText}}},
      {"a text frame that is not UTF-8", masked(kFin | 1, "\xc3\x28"), {{Kind::failure, "", close_code::kBadText}}},
      {"a length in a longer form than needed", masked(kFin | 1, "abc", /*long_length=*/true),
       {{Kind::failure, "", close_code::kProtocolError}}},
      {"a frame over the limit, refused on its header", big_header, {{Kind::failure, "", close_code::kTooBig}}},
      {"fragments over the limit together", masked(1, std::string(600, 'a')) + masked(kFin | 0, std::string(600, 'b')),
       {{Kind::failure, "", close_code::kTooBig}}},
      {"two frames in one read", masked(kFin | 1, "a") + masked(kFin | 1, "b"),
       {{Kind::message, "a", 0, true}, {Kind::message, "b", 0, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_all(c.bytes), c.expected);
    // Split anywhere, the same frames are read.
    for (std::size_t step : {1, 2, 3, 7}) EXPECT_EQ(read_all(c.bytes, step), c.expected) << "in pieces of " << step;
  }
}

TEST(FrameReader, ReadsBackWhatTheServerWritesAtEveryLengthForm) {
  // The sizes sit on both sides of each change of length form: 125 and 126, 65535 and 65536.
  for (std::size_t size : {0, 1, 125, 126, 127, 65535, 65536, 70000}) {
    SCOPED_TRACE(size);
    std::string payload(size, 'x');
    // A repeating alphabet instead of one letter, so that lost or shifted bytes show up in the
    // comparison.
    for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<char>('a' + i % 26);
    std::string frame;
    append_frame(frame, FrameOpcode::text, payload);
    // Two bytes, plus two or eight more for a longer length, and no mask key because the server's
    // frames are unmasked. A payload of 126 bytes thus makes a frame of 130.
    const std::size_t header = size < 126 ? 2 : size <= 65535 ? 4 : 10;
    ASSERT_EQ(frame.size(), header + size);
    EXPECT_EQ(static_cast<unsigned char>(frame[0]), 0x81);
    EXPECT_EQ(frame.substr(header), payload);
    // A client's copy of it (masked) reads back whole.
    EXPECT_EQ(read_all(masked(kFin | 1, payload), 0, 1 << 20), (std::vector<Seen>{{Kind::message, payload, 0, true}}));
  }
}

TEST(Utf8, WellFormedOnly) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The refused sequences lie just outside what is allowed: c0 af spells "/" in two bytes instead
  // of one, ed a0 80 is U+D800, the first surrogate, and f4 90 80 80 is U+110000, one past the
  // last code point.
  const Case cases[] = {
      {"plain ASCII longer than a word", true},
      {"ni\xc3\xb1o", true},                // ñ
      {"\xe2\x82\xac", true},               // €
      {"\xf0\x9f\x83\x8f", true},           // a playing card, four bytes
      {"\xc0\xaf", false},                  // overlong
      {"\xe0\x80\xaf", false},              // overlong, three bytes
      {"\xed\xa0\x80", false},              // a surrogate
      {"\xf4\x90\x80\x80", false},          // past U+10FFFF
      {"\xe2\x82", false},                  // cut short
      {"abcdefgh\x80", false},              // a lone continuation after a word of ASCII
      {"\xff", false},
  };
  // The text is passed as a C string and ends at its first zero byte, so a case with a zero inside
  // would need an explicit length.
  for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace velmora::server::game
