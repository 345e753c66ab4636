#pragma once
// Where the cluster's Redis is: redis://HOST:PORT[/DB]. HOST is an IP
// address or "localhost", so connecting never waits on a name lookup.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::server::game {

struct RedisAddress {
  std::string host;
  int port = 6379;
  int db = 0;
};

// nullopt with `error` set for anything else.
std::optional<RedisAddress> parse_redis_address(std::string_view text, std::string& error);

}  // namespace velmora::server::game
