#pragma once
// The WebSocket frame layer of a server connection after the upgrade: a
// reader that takes every complete frame out of the bytes read so far
// (unmasking in place, joining fragments, checking what a client may send)
// and the encoder of the server's own frames, which are never masked.
// Nothing here touches a socket.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::server::game {

enum class FrameOpcode : std::uint8_t { continuation = 0, text = 1, binary = 2, close = 8, ping = 9, pong = 10 };

// Close codes the server sends.
namespace close_code {
inline constexpr std::uint16_t kNormal = 1000;
inline constexpr std::uint16_t kProtocolError = 1002;
inline constexpr std::uint16_t kNoCode = 1005;  // a close frame without a code
inline constexpr std::uint16_t kBadText = 1007;
inline constexpr std::uint16_t kTooBig = 1009;
inline constexpr std::uint16_t kServiceRestart = 1012;
}  // namespace close_code

struct FrameEvent {
  enum class Kind { incomplete, message, ping, pong, close, failure };
  Kind kind = Kind::incomplete;
  bool text = false;         // message: a text message, else binary
  std::string_view payload;  // message, ping, pong; close: its reason. Valid until the next call.
  std::uint16_t code = 0;    // close: the code received; failure: the code to close with
  std::size_t used = 0;      // input bytes taken
};

class FrameReader {
 public:
  static constexpr std::size_t kMaxControlPayload = 125;
  explicit FrameReader(std::size_t max_message_bytes) : max_message_(max_message_bytes) {}

  // The next complete frame at the start of `data` (its payload unmasked in
  // place), or incomplete with used 0 when more bytes are needed. A fragment
  // that does not end its message is taken (used > 0) and reported as
  // incomplete. After a failure the reader takes nothing more.
  FrameEvent next(char* data, std::size_t size);
  // True while a fragmented message is being joined.
  bool joining() const { return joining_; }
  void set_max_message_bytes(std::size_t n) { max_message_ = n; }

 private:
  FrameEvent fail(std::uint16_t code);
  FrameEvent data_frame(FrameOpcode op, bool fin, std::string_view payload, std::size_t used);
  static FrameEvent control_frame(FrameOpcode op, std::string_view payload, std::size_t used);

  std::size_t max_message_;
  std::string joined_;  // the fragments so far; empty and released otherwise
  bool joining_ = false;
  bool joined_text_ = false;
  bool failed_ = false;
};

// Appends one unmasked, unfragmented server frame to `out`.
void append_frame(std::string& out, FrameOpcode op, std::string_view payload);
// A close frame's payload: the code, then the reason.
std::string close_payload(std::uint16_t code, std::string_view reason = {});
bool is_valid_utf8(std::string_view text);

}  // namespace velmora::server::game
