#pragma once
// SHA-256 (OpenSSL's) for the shuffle commitments the game server and the app
// share, and the hexadecimal they are written in.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::protocol {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(std::string_view bytes);
// Lower-case hexadecimal of any bytes.
std::string to_hex(const std::uint8_t* bytes, std::size_t n);
inline std::string to_hex(const Digest& d) { return to_hex(d.data(), d.size()); }

}  // namespace velmora::protocol
