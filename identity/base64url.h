#pragma once
// Base64url without padding (RFC 4648 section 5), as JOSE and PKCE use it,
// on OpenSSL's codec.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::identity {

std::string base64url_encode(std::string_view bytes);
// Empty when `text` holds a character outside the alphabet (padding
// included) or has a length no encoding has.
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace velmora::identity
