/*
 * Takes a Redis address apart from the outside in: the scheme, the database after the slash, the
 * port after the last colon, and what remains must be a literal IP address or localhost.
 */
#include "server/game/cluster/redis_address.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>

namespace velmora::server::game {

namespace {

// The number must fill the whole text: "63x", "+1" and "" are refused, and so is one too large for
// an int.
std::optional<int> number(std::string_view text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<RedisAddress> parse_redis_address(std::string_view text, std::string& error) {
  constexpr std::string_view scheme = "redis://";
  error = "expected redis://HOST:PORT[/DB], got " + std::string(text);
  if (!text.starts_with(scheme)) return std::nullopt;
  text.remove_prefix(scheme.size());
  RedisAddress a;
  if (auto slash = text.find('/'); slash != std::string_view::npos) {
    auto db = number(text.substr(slash + 1), 0, 15);
    if (!db) return std::nullopt;
    a.db = *db;
    text = text.substr(0, slash);
  }
  // The last colon, since an IPv6 host has colons of its own: "[::1]:6379" splits into "[::1]" and
  // 6379, and the brackets come off below because make_address takes none.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto port = number(text.substr(colon + 1), 1, 65535);
  std::string host(text.substr(0, colon));
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host == "localhost") host = "127.0.0.1";
  boost::system::error_code ec;
  boost::asio::ip::make_address(host, ec);
  if (!port || ec) {
    if (!port) return std::nullopt;
    error = "the Redis host must be an IP address or localhost: " + host;
    return std::nullopt;
  }
  a.host = host;
  a.port = *port;
  error.clear();
  return a;
}

}  // namespace velmora::server::game
