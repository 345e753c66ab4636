// Checks of single setting values. Written as plain scans, not regular
// expressions: the standard library's matcher recurses once per character, so
// a value of some tens of kilobytes overflowed the stack.
#include <algorithm>
#include <string_view>

#include "shell/settings.h"

namespace velmora::shell {
namespace {

// Longer than any address a setting needs; longer values are refused unread.
constexpr std::size_t kMaxAddress = 2048;
// The longest DNS name in its written form.
constexpr std::size_t kMaxHostName = 253;

// Plain ASCII ranges, so the locale has no say and bytes beyond ASCII fail all four tests.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_lower_alnum(char c) { return is_digit(c) || (c >= 'a' && c <= 'z'); }

// True for empty text as well; callers that need at least one character check that themselves.
template <typename Pred>
bool all_of(std::string_view text, Pred pred) {
  return std::all_of(text.begin(), text.end(), pred);
}

// Cuts `prefix` off `text`; false when it is not there.
bool take(std::string_view& text, std::string_view prefix) {
  // On failure `text` is left as it was, so a caller can try another prefix on it.
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Cuts exactly `count` characters that satisfy `pred` off `text`.
template <typename Pred>
bool take_run(std::string_view& text, std::size_t count, Pred pred) {
  // The size is tested first because `substr` quietly shortens: a text of 5 digits would otherwise
  // pass for 16, and `remove_prefix` would run past its end.
  if (text.size() < count || !all_of(text.substr(0, count), pred)) return false;
  text.remove_prefix(count);
  return true;
}

bool is_host_name(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostName) return false;
  if (!is_alnum(host.front()) || !is_alnum(host.back())) return false;
  return all_of(host, [](char c) { return is_alnum(c) || c == '.' || c == '-'; });
}

bool is_bracketed_address(std::string_view host) {
  // The minimum of 3 refuses "[]", which has nothing between the brackets.
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  return all_of(host.substr(1, host.size() - 2), [](char c) { return is_hex(c) || c == ':' || c == '.'; });
}

// 1 to 3 digits.
bool is_octet_text(std::string_view part) { return !part.empty() && part.size() <= 3 && all_of(part, is_digit); }

struct HostAndPort {
  std::string_view host;
  std::string_view port;  // empty when none is given
  bool has_colon = false;
};

HostAndPort split_authority(std::string_view authority) {
  // With an opening bracket but no closing one, `find` gives npos and adding 1 wraps it to 0,
  // which the next test catches. A bracketed address is cut after its "]" because it contains
  // colons itself.
  const auto host_end = authority.starts_with("[") ? authority.find(']') + 1 : authority.find(':');
  if (host_end == std::string_view::npos || host_end == 0 || host_end >= authority.size()) {
    return {authority, {}, false};
  }
  if (authority[host_end] != ':') return {authority, {}, false};  // "[v6]x": no valid port part
  // For "example.org:" the port is empty but `has_colon` is true, which lets the caller refuse it
  // instead of taking it for an address without a port.
  return {authority.substr(0, host_end), authority.substr(host_end + 1), true};
}

bool is_valid_port(std::string_view port) {
  // Five digits at most keep `value` at 99999 or below, so the sum cannot overflow before the
  // range test.
  if (port.empty() || port.size() > 5 || !all_of(port, is_digit)) return false;
  int value = 0;
  for (char c : port) value = value * 10 + (c - '0');
  return value >= 1 && value <= 65535;
}

// Only names that can never leave this machine: "127.0.0.1.example.org" is remote.
bool is_loopback(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (!take(host, "127.")) return false;
  for (int part = 0; part < 3; ++part) {
    const auto dot = part < 2 ? host.find('.') : host.size();
    if (dot == std::string_view::npos || !is_octet_text(host.substr(0, dot))) return false;
    // On the last part `dot + 1` is one past the size, so it is capped to keep `remove_prefix`
    // within the view.
    host.remove_prefix(std::min(dot + 1, host.size()));
  }
  return true;
}

}  // namespace

bool is_valid_host(std::string_view host) { return is_host_name(host) || is_bracketed_address(host); }

bool is_valid_base_address(std::string_view address) {
  if (address.size() > kMaxAddress) return false;
  std::string_view rest = address;
  const bool secure = take(rest, "https://");
  if (!secure && !take(rest, "http://")) return false;
  const auto path_start = rest.find('/');
  const std::string_view authority = rest.substr(0, path_start);
  // Without a slash, `substr(npos)` would throw, so the path is set to empty instead.
  const std::string_view path = path_start == std::string_view::npos ? std::string_view{} : rest.substr(path_start);
  if (authority.empty()) return false;
  // The allowed characters leave out "@", "?" and "#", so user names, queries and fragments are
  // refused before the authority is split.
  if (!all_of(authority, [](char c) { return is_alnum(c) || c == '.' || c == '-' || c == '[' || c == ']' || c == ':'; })) {
    return false;
  }
  if (!all_of(path, [](char c) { return is_alnum(c) || c == '.' || c == '_' || c == '~' || c == '-' || c == '/'; })) {
    return false;
  }
  const HostAndPort parts = split_authority(authority);
  if (!is_valid_host(parts.host)) return false;
  if (parts.has_colon && !is_valid_port(parts.port)) return false;
  return secure || is_loopback(parts.host);
}

bool is_valid_ad_unit(std::string_view unit) {
  // Each step eats its part off the local view, so the order spells out the format, and the final
  // `empty` refuses anything left over.
  return take(unit, "ca-app-pub-") && take_run(unit, 16, is_digit) && take(unit, "/") &&
         take_run(unit, 10, is_digit) && unit.empty();
}

bool is_valid_client_secret(std::string_view secret) {
  // Printable ASCII without the space. An empty secret passes; `is_valid_client_id` adds the test
  // for empty.
  return secret.size() <= 256 && all_of(secret, [](char c) { return c > ' ' && c < 127; });
}

bool is_valid_client_id(std::string_view id) { return !id.empty() && is_valid_client_secret(id); }

bool is_valid_scopes(std::string_view scopes) {
  bool openid = false;
  // Takes one scope per turn. "openid email" yields "openid", then "email", and passes. A doubled
  // space yields an empty scope and fails, and an empty list fails because `openid` was never
  // seen.
  while (!scopes.empty()) {
    const auto space = scopes.find(' ');
    const std::string_view scope = scopes.substr(0, space);
    const bool name_ok = !scope.empty() && scope.size() <= 64 &&
                         all_of(scope, [](char c) { return is_alnum(c) || c == '_' || c == '.' || c == ':' || c == '/' || c == '-'; });
    if (!name_ok) return false;
    openid = openid || scope == "openid";
    scopes = space == std::string_view::npos ? std::string_view{} : scopes.substr(space + 1);
    // Has to be caught here: with nothing left, the loop would end as if the list were complete.
    if (space != std::string_view::npos && scopes.empty()) return false;  // a trailing space
  }
  return openid;
}

bool is_valid_google_client_id(std::string_view id) {
  // The suffix is compared with all that remains, so nothing may follow it.
  return take_run(id, 12, is_digit) && take(id, "-") && take_run(id, 32, is_lower_alnum) &&
         id == ".apps.googleusercontent.com";
}

}  // namespace velmora::shell
