// libFuzzer target: decode() must answer every input without crashing, and
// whatever it accepts must encode back to a text that decodes to the same
// message.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "protocol/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::protocol;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DecodeResult first = decode(text, {.max_bytes = 1 << 20});
  const auto* message = std::get_if<Message>(&first);
  if (!message) return 0;
  DecodeResult again = decode(encode(*message), {.max_bytes = 1 << 22, .max_values = 1 << 20});
  const auto* copy = std::get_if<Message>(&again);
  if (!copy || !(*copy == *message)) std::abort();
  return 0;
}
