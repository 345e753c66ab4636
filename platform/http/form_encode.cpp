/*
 * Builds one name=value string joined with '&', turning every byte outside the unreserved set into
 * %XX, so a space becomes %20 and not '+'.
 */
#include <cstdio>

#include "platform/http/http_client.h"

namespace velmora::platform {
namespace {

bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

void append_encoded(std::string& out, const std::string& text) {
  // Unsigned, so a byte such as 0xC3 prints as %C3 instead of a sign-extended negative number.
  for (unsigned char c : text) {
    if (unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
}

}  // namespace

std::string form_encode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    append_encoded(out, name);
    out.push_back('=');
    append_encoded(out, value);
  }
  return out;
}

}  // namespace velmora::platform
