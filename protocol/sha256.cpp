/*
 * Wraps OpenSSL's one-shot hash and writes bytes as hexadecimal text.
 */
#include "protocol/sha256.h"

#include <openssl/sha.h>

namespace velmora::protocol {

Digest sha256(std::string_view bytes) {
  Digest out{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
  return out;
}

std::string to_hex(const std::uint8_t* bytes, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    // The high half goes first, so 0xaf becomes "af" and n bytes give 2n characters.
    s.push_back(kDigits[bytes[i] >> 4]);
    s.push_back(kDigits[bytes[i] & 15]);
  }
  return s;
}

}  // namespace velmora::protocol
