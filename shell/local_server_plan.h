#pragma once
// Which of the three servers the settings place on this machine, and how to
// start each one there: the development sign-in provider at the issuer's
// port, the score server at its base address's port, the game server at its
// port. A server the settings place elsewhere (or behind https, which needs a
// certificate this machine does not have) is not started. Data lives under
// one folder: a subfolder per server and the game logs; the credential the
// game server shows the score server lies apart, with the running servers'
// record. The ports can be moved (one taken by somebody else's server): the
// settings are then pointed at the new ones, so the app, the provider's
// issuer and the servers' trust agree.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/settings.h"

namespace velmora::shell {

struct LocalServer {
  std::string binary;  // file name, found beside the app's binary
  std::string host;    // where it listens and is probed
  int port = 0;
  std::vector<std::string> args;
};

struct LoopbackAddress {
  std::string host;
  int port = 0;
};

// The host and port of an http:// address to this machine; nothing otherwise.
std::optional<LoopbackAddress> loopback_http_address(std::string_view address);
// Whether a host names this machine: localhost or a 127.x.x.x address.
bool is_loopback_host(std::string_view host);

std::filesystem::path service_credential_path(const std::filesystem::path& folder);

// In start order: the provider, the score server, the game server.
std::vector<LocalServer> plan_local_servers(const Settings& settings, const std::filesystem::path& data,
                                            const std::filesystem::path& credential);

// Where the settings place each server on this machine (port 0: not here).
struct LocalPorts {
  int idp = 0;
  int scores = 0;
  int game = 0;
};
LocalPorts local_ports(const Settings& settings);
// The field of `ports` that belongs to a server binary; null for another name.
int* port_for(LocalPorts& ports, std::string_view binary);
// The settings with each server placed here moved to its port in `ports`;
// the probe page moves with the score server when it is one of its pages.
Settings with_local_ports(Settings settings, const LocalPorts& ports);
// The same address at another port: http://host:port/path.
std::string with_port(const std::string& address, int port);

}  // namespace velmora::shell
