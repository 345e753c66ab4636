/*
 * Converts between HOST:PORT text and a listen address, with brackets around an IPv6 host in both
 * directions.
 */
#include "server/net/listen_address.h"

#include <charconv>

namespace velmora::net {

namespace {

std::optional<std::uint16_t> parse_port(std::string_view text) {
  unsigned value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be digits: 80x stops early, and 70000 is beyond 65535.
  if (text.empty() || ec != std::errc{} || ptr != end || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<ListenAddress> parse_listen_address(std::string_view text) {
  // The last colon splits off the port: [::1]:8080 gives ::1 and 8080, while ::1:8080 leaves a
  // host with colons and is refused.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return std::nullopt;  // a bare IPv6 host is ambiguous
  }
  auto port = parse_port(text.substr(colon + 1));
  if (!port) return std::nullopt;
  return ListenAddress{std::string(host), *port};
}

std::string to_string(const ListenAddress& address) {
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace velmora::net
