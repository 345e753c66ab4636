/*
 * Converts between raw bytes and unpadded base64url text by running OpenSSL's standard base64
 * block codec and translating what differs: the characters + and / against - and _, and the
 * padding at the end.
 */
#include "identity/base64url.h"

#include <openssl/evp.h>

#include <algorithm>

namespace velmora::identity {
namespace {

bool in_alphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string base64url_encode(std::string_view bytes) {
  // Each started group of three bytes gives four characters, and EVP_EncodeBlock also writes a
  // terminating NUL, hence the extra byte: 2 bytes need 4 + 1, and the resize below cuts that to
  // 4.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  while (!out.empty() && out.back() == '=') out.pop_back();
  std::replace(out.begin(), out.end(), '+', '-');
  std::replace(out.begin(), out.end(), '/', '_');
  return out;
}

std::optional<std::string> base64url_decode(std::string_view text) {
  // A last group of one character carries six bits, too few for a byte.
  if (text.size() % 4 == 1 || !std::all_of(text.begin(), text.end(), in_alphabet)) return std::nullopt;
  // Three characters take one '=', decode to 3 bytes and keep 2.
  const std::size_t padding = (4 - text.size() % 4) % 4;
  std::string standard(text);
  std::replace(standard.begin(), standard.end(), '-', '+');
  std::replace(standard.begin(), standard.end(), '_', '/');
  standard.append(padding, '=');
  std::string out(standard.size() / 4 * 3, '\0');
  // The block decoder counts the padding as zero bytes; they are dropped below.
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(standard.data()),
                                      static_cast<int>(standard.size()));
  if (written < 0 || static_cast<std::size_t>(written) < padding) return std::nullopt;
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace velmora::identity
