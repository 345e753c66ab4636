#pragma once
// A HOST:PORT pair as given to --listen ("127.0.0.1:8080", "[::1]:0",
// "localhost:9933"). Port 0 lets the system pick a free one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::net {

struct ListenAddress {
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;
};

// Empty when the text is not HOST:PORT with a port in 0..65535.
std::optional<ListenAddress> parse_listen_address(std::string_view text);

// HOST:PORT, with an IPv6 host in brackets.
std::string to_string(const ListenAddress& address);

}  // namespace velmora::net
