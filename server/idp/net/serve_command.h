#pragma once
// `escoba-idp serve`: the provider on the shared HTTP edge.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

#include "server/net/daemon.h"

namespace velmora::idp {

struct ServeCommand {
  net::HttpSettings http;
  std::string data;
  std::string audience;
  std::string issuer;  // empty: http://HOST:PORT as bound
  std::int64_t id_token_seconds = 3600;
  std::int64_t code_seconds = 120;

  void add_to(net::Daemon& daemon, CLI::App& app);
  int run(net::Daemon& daemon);
};

}  // namespace velmora::idp
