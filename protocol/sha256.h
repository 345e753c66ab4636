#pragma once
// A compact SHA-256 (FIPS 180-4) for the shuffle commitments, so the game server
// and the app need no crypto library. Not for secrets: it makes no effort against
// timing attacks, and nothing secret passes through it.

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
