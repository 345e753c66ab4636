/*
 * Decodes client frames in the caller's buffer and encodes the server's own. FrameReader::next
 * checks the header, waits for the whole payload, unmasks it and passes it to data_frame or
 * control_frame. The caller drops `used` bytes and calls again. Fragments gather in joined_ while
 * joining_ is set, and failed_ makes every later call fail.
 */
#include "server/game/net/websocket_frames.h"

#include <cstring>

namespace velmora::server::game {
namespace {

using Kind = FrameEvent::Kind;

FrameEvent failure_of(std::uint16_t code, std::size_t used) {
  FrameEvent e;
  e.kind = Kind::failure;
  e.code = code;
  e.used = used;
  return e;
}

bool is_control(FrameOpcode op) { return static_cast<std::uint8_t>(op) >= 8; }

bool is_known(std::uint8_t op) { return op <= 2 || (op >= 8 && op <= 10); }

// Codes a peer may put in a close frame: the registered ones a peer may
// send, and those for libraries and applications.
bool is_sendable_close_code(std::uint16_t code) {
  // 1005 stays out because it stands here for a close frame without a code, so a peer that writes
  // it is refused.
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

std::uint64_t big_endian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// XORs eight bytes at a time with the four-byte key laid down twice. Copying with memcpy allows an
// unaligned payload and keeps the key's bytes in memory order on any machine. The tail starts at a
// multiple of eight, so key[i % 4] is still in step.
void unmask(char* p, std::size_t n, const unsigned char key[4]) {
  std::uint32_t k32;
  std::memcpy(&k32, key, 4);
  const std::uint64_t k64 = static_cast<std::uint64_t>(k32) << 32 | k32;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    w ^= k64;
    std::memcpy(p + i, &w, 8);
  }
  for (; i < n; ++i) p[i] = static_cast<char>(p[i] ^ key[i % 4]);
}

// The header's fields, once all of it has arrived.
struct Header {
  bool fin;
  std::uint8_t rsv;
  std::uint8_t opcode;
  bool masked;
  std::uint64_t length;
  bool minimal;  // the length in the shortest form, as a sender must write it
  std::size_t size;
  unsigned char key[4];
};

// False means only that more bytes are needed; whether the fields are allowed is for the caller to
// judge. The key is filled in only for a masked frame.
bool read_header(const unsigned char* p, std::size_t size, Header& h) {
  if (size < 2) return false;
  h.fin = p[0] & 0x80;
  h.rsv = p[0] & 0x70;
  h.opcode = p[0] & 0x0f;
  h.masked = p[1] & 0x80;
  const std::uint8_t len7 = p[1] & 0x7f;
  const int extra = len7 == 126 ? 2 : len7 == 127 ? 8 : 0;
  // A masked frame with len7 of 126 has 2 + 2 + 4 = 8 header bytes.
  h.size = 2 + extra + (h.masked ? 4 : 0);
  if (size < h.size) return false;
  h.length = extra ? big_endian(p + 2, extra) : len7;
  // A length of 100 sent in the two-byte form is not minimal, nor is 65535 in the eight-byte form.
  // The eight-byte form must also leave its top bit clear.
  h.minimal = extra == 0 || (extra == 2 ? h.length >= 126 : h.length > 0xffff && h.length >> 63 == 0);
  if (h.masked) std::memcpy(h.key, p + 2 + extra, 4);
  return true;
}

}  // namespace

// Frees the fragments at once and reports no bytes taken. Views into joined_ die here.
FrameEvent FrameReader::fail(std::uint16_t code) {
  failed_ = true;
  std::string().swap(joined_);
  return failure_of(code, 0);
}

FrameEvent FrameReader::next(char* data, std::size_t size) {
  if (failed_) return fail(close_code::kProtocolError);
  // A joined message handed out last time is no longer needed.
  if (!joining_ && joined_.capacity() != 0) std::string().swap(joined_);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  Header h;
  if (!read_header(bytes, size, h)) return {};
  if (h.rsv != 0 || !is_known(h.opcode) || !h.masked || !h.minimal) return fail(close_code::kProtocolError);
  const auto op = static_cast<FrameOpcode>(h.opcode);
  if (is_control(op) && (!h.fin || h.length > kMaxControlPayload)) return fail(close_code::kProtocolError);
  // Refused on the header, before its payload is waited for.
  if (!is_control(op) && h.length > max_message_ - std::min(max_message_, joined_.size()))
    return fail(close_code::kTooBig);
  // read_header has made sure that size is at least h.size, so this cannot wrap, while h.size +
  // h.length could with a huge length. Nothing has been changed yet, so the caller can offer the
  // same bytes again with more behind them.
  if (size - h.size < h.length) return {};
  char* payload = data + h.size;
  // Must run once per frame, as a second XOR would mask the payload again. That is why it waits
  // until the frame is complete.
  unmask(payload, h.length, h.key);
  const std::size_t used = h.size + h.length;
  const std::string_view view(payload, h.length);
  if (!is_control(op)) return data_frame(op, h.fin, view, used);
  FrameEvent e = control_frame(op, view, used);
  // control_frame is static and cannot set the flag itself. Its failures report the frame as used,
  // unlike those from fail().
  if (e.kind == Kind::failure) failed_ = true;
  return e;
}

FrameEvent FrameReader::data_frame(FrameOpcode op, bool fin, std::string_view payload, std::size_t used) {
  const bool continues = op == FrameOpcode::continuation;
  // A continuation needs an open message, and a text or binary frame needs that none is open.
  // Control frames never get here, so a ping between two fragments leaves the join alone.
  if (continues != joining_) return fail(close_code::kProtocolError);
  FrameEvent e;
  e.used = used;
  // A message in one frame is handed out as a view of the caller's buffer, without a copy.
  if (!continues && fin) {
    e.kind = Kind::message;
    e.text = op == FrameOpcode::text;
    e.payload = payload;
  } else {
    if (!continues) {
      joining_ = true;
      joined_text_ = op == FrameOpcode::text;
    }
    joined_.append(payload);
    if (!fin) return e;
    // Ends the join but keeps joined_, which the payload points into; the following call to next()
    // releases it.
    joining_ = false;
    e.kind = Kind::message;
    e.text = joined_text_;
    e.payload = joined_;
  }
  // Checked on the whole message, because a fragment may end in the middle of a character.
  if (e.text && !is_valid_utf8(e.payload)) return fail(close_code::kBadText);
  return e;
}

FrameEvent FrameReader::control_frame(FrameOpcode op, std::string_view payload, std::size_t used) {
  FrameEvent e;
  e.used = used;
  e.payload = payload;
  if (op == FrameOpcode::ping) e.kind = Kind::ping;
  if (op == FrameOpcode::pong) e.kind = Kind::pong;
  if (op != FrameOpcode::close) return e;
  e.kind = Kind::close;
  e.code = close_code::kNoCode;
  if (payload.empty()) return e;
  const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
  // Bytes 03 E8 give 1000. A lone byte gives 0 and is refused below.
  e.code = static_cast<std::uint16_t>(payload.size() >= 2 ? p[0] << 8 | p[1] : 0);
  e.payload = payload.substr(std::min<std::size_t>(2, payload.size()));
  if (payload.size() < 2 || !is_sendable_close_code(e.code)) return failure_of(close_code::kProtocolError, used);
  if (!is_valid_utf8(e.payload)) return failure_of(close_code::kBadText, used);
  return e;
}

// The length takes the shortest form: 125 fits in the second byte, 300 goes out as 126, 01, 2C,
// and 65536 needs the eight-byte form.
void append_frame(std::string& out, FrameOpcode op, std::string_view payload) {
  unsigned char header[10];
  std::size_t n = 2;
  header[0] = static_cast<unsigned char>(0x80 | static_cast<std::uint8_t>(op));
  const std::uint64_t len = payload.size();
  if (len < 126) {
    header[1] = static_cast<unsigned char>(len);
  } else if (len <= 0xffff) {
    header[1] = 126;
    header[2] = static_cast<unsigned char>(len >> 8);
    header[3] = static_cast<unsigned char>(len);
    n = 4;
  } else {
    header[1] = 127;
    for (int i = 0; i < 8; ++i) header[2 + i] = static_cast<unsigned char>(len >> (56 - 8 * i));
    n = 10;
  }
  out.append(reinterpret_cast<const char*>(header), n);
  out.append(payload);
}

std::string close_payload(std::uint16_t code, std::string_view reason) {
  std::string p;
  p.push_back(static_cast<char>(code >> 8));
  p.push_back(static_cast<char>(code & 0xff));
  p.append(reason.substr(0, FrameReader::kMaxControlPayload - 2));
  return p;
}

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF); runs of ASCII are skipped eight bytes at a time.
bool is_valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      // A set top bit in any of the eight bytes means text that is not ASCII, which the code below
      // then checks byte by byte.
      if ((w & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int more;
    // The bounds of the second byte, narrowed for four lead bytes: E0 and F0 raise the lower one
    // against overlong forms, ED lowers the upper one to keep out surrogates, and F4 lowers it to
    // stop at U+10FFFF. So E0 80 80 fails and E0 A0 80 passes.
    unsigned char low = 0x80, high = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
      more = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2;
      if (c == 0xe0) low = 0xa0;
      if (c == 0xed) high = 0x9f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3;
      if (c == 0xf0) low = 0x90;
      if (c == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    // A character cut off by the end of the text is invalid: E2 82 has two bytes left where more
    // is 2.
    if (end - p <= more) return false;
    if (p[1] < low || p[1] > high) return false;
    for (int i = 2; i <= more; ++i)
      if ((p[i] & 0xc0) != 0x80) return false;
    p += more + 1;
  }
  return true;
}

}  // namespace velmora::server::game
