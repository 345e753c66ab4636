#pragma once
// Unguessable texts from the system's secure generator.

#include <cstddef>
#include <string>

namespace velmora::idp {

// bytes random bytes as base64url (codes, refresh tokens).
std::string random_token(std::size_t bytes = 32);
// count random decimal digits / lowercase hex digits (subjects).
std::string random_digits(std::size_t count);
std::string random_hex(std::size_t count);

// base64url without padding, and the SHA-256 of a text in that form.
std::string base64url(const std::string& bytes);
std::string sha256_base64url(const std::string& text);

}  // namespace velmora::idp
