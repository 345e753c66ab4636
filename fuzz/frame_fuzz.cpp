// libFuzzer target: the server's WebSocket frame reader must take any bytes
// a client sends without crashing, in whatever pieces they arrive. The
// input's first byte picks the size of the pieces; the same bytes read at
// once must give the same frames. A message is never over the limit, a text
// message is always UTF-8, a control payload never over 125 bytes, and
// nothing is taken past a failure.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/game/net/websocket_frames.h"

namespace {

using velmora::server::game::FrameEvent;
using velmora::server::game::FrameReader;
using velmora::server::game::is_valid_utf8;
constexpr std::size_t kMax = 4096;

struct Seen {
  FrameEvent::Kind kind;
  std::string payload;
  std::uint16_t code;
  bool text;
  bool operator==(const Seen&) const = default;
};

void check(bool ok) {
  if (!ok) std::abort();
}

std::vector<Seen> read_in_pieces(const std::uint8_t* data, std::size_t size, std::size_t step) {
  FrameReader reader(kMax);
  std::vector<Seen> seen;
  std::string pending;
  for (std::size_t at = 0; at < size;) {
    const std::size_t n = step ? std::min(step, size - at) : size;
    pending.append(reinterpret_cast<const char*>(data + at), n);
    at += n;
    std::size_t used = 0;
    for (;;) {
      const FrameEvent e = reader.next(pending.data() + used, pending.size() - used);
      check(e.used <= pending.size() - used);
      used += e.used;
      if (e.kind == FrameEvent::Kind::incomplete) {
        if (e.used == 0) break;
        continue;
      }
      if (e.kind == FrameEvent::Kind::message) check(e.payload.size() <= kMax && (!e.text || is_valid_utf8(e.payload)));
      if (e.kind == FrameEvent::Kind::ping || e.kind == FrameEvent::Kind::pong)
        check(e.payload.size() <= FrameReader::kMaxControlPayload);
      seen.push_back({e.kind, std::string(e.payload), e.code, e.text});
      if (e.kind == FrameEvent::Kind::failure) {
        check(reader.next(pending.data() + used, pending.size() - used).used == 0);
        return seen;
      }
      if (e.kind == FrameEvent::Kind::close) return seen;
    }
    pending.erase(0, used);
  }
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = data[0] % 17;
  const auto whole = read_in_pieces(data + 1, size - 1, 0);
  check(read_in_pieces(data + 1, size - 1, step) == whole);
  return 0;
}
