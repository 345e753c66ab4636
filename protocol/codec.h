#pragma once
// The wire form of a Message: one JSON text {"type": ..., "fields": {...}}
// whose values carry a one-member type tag ({"i":5}, {"sa":[...]}, ...), as
// docs/protocol.md describes. Decoding never throws: anything a peer can
// send comes back either as a Message or as a DecodeError.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/message.h"

namespace velmora::protocol {

struct DecodeLimits {
  std::size_t max_bytes = 16384;  // whole frame
  int max_depth = 32;             // levels of JSON nesting ({ and [)
  std::size_t max_values = 4096;  // typed values in the whole message
};

struct DecodeError {
  std::string code;    // "too_large" or "malformed"
  std::string reason;  // short, for a log or a request_error; never echoes input
};

using DecodeResult = std::variant<Message, DecodeError>;

DecodeResult decode(std::string_view text, const DecodeLimits& limits = {});
std::string encode(const Message& message);
// The same text into `out`, replacing what it held: a caller encoding one
// message after another keeps one buffer.
void encode_into(const Message& message, std::string& out);

}  // namespace velmora::protocol
