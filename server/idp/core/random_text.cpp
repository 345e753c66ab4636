#include "server/idp/core/random_text.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "identity/base64url.h"

namespace velmora::idp {

namespace {

std::vector<unsigned char> random_bytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  // Without entropy nothing this provider hands out would be safe.
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) std::abort();
  return bytes;
}

std::string pick(std::size_t count, const char* alphabet, unsigned size) {
  std::string out;
  for (unsigned char b : random_bytes(count * 2)) {
    // Rejection keeps every symbol equally likely.
    if (b >= 256 - 256 % size) continue;
    out += alphabet[b % size];
    if (out.size() == count) return out;
  }
  return out + pick(count - out.size(), alphabet, size);
}

}  // namespace

std::string base64url(const std::string& bytes) { return identity::base64url_encode(bytes); }

std::string random_token(std::size_t bytes) {
  auto raw = random_bytes(bytes);
  return base64url(std::string(raw.begin(), raw.end()));
}

std::string random_digits(std::size_t count) { return pick(count, "0123456789", 10); }
std::string random_hex(std::size_t count) { return pick(count, "0123456789abcdef", 16); }

std::string sha256_base64url(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return base64url(std::string(reinterpret_cast<char*>(digest), sizeof digest));
}

}  // namespace velmora::idp
