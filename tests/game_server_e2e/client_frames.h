#pragma once
// Frames as a client writes them, byte by byte, for tests that must send
// what no WebSocket library would: any first byte (FIN, reserved bits,
// opcode), a fixed masking key, and optionally a length in a longer form
// than it needs.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::testing {

inline std::string masked(std::uint8_t first, std::string_view payload, bool long_length = false) {
  static constexpr unsigned char kKey[4] = {0x37, 0xfa, 0x21, 0x3d};
  std::string f;
  f.push_back(static_cast<char>(first));
  const std::uint64_t n = payload.size();
  if (n < 126 && !long_length) {
    f.push_back(static_cast<char>(0x80 | n));
  } else if (n <= 0xffff) {
    f.push_back(static_cast<char>(0x80 | 126));
    f.push_back(static_cast<char>(n >> 8));
    f.push_back(static_cast<char>(n & 0xff));
  } else {
    f.push_back(static_cast<char>(0x80 | 127));
    for (int i = 7; i >= 0; --i) f.push_back(static_cast<char>(n >> (8 * i)));
  }
  f.append(reinterpret_cast<const char*>(kKey), 4);
  for (std::size_t i = 0; i < payload.size(); ++i) f.push_back(static_cast<char>(payload[i] ^ kKey[i % 4]));
  return f;
}

}  // namespace velmora::testing
