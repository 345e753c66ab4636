#pragma once
// What every session of one server shares: its settings, its handlers and
// the registry of live sessions, the figures of /metrics. Handlers are set before the server starts
// and never change afterwards, so sessions read them without a lock.

#include <boost/asio/ssl/context.hpp>

#include <memory>

#include "server/net/edge_figures.h"
#include "server/net/http_settings.h"
#include "server/net/http_types.h"
#include "server/net/session_registry.h"

namespace velmora::net {

struct ServerState {
  explicit ServerState(HttpSettings s) : settings(std::move(s)) {}

  HttpSettings settings;
  Handler handler;
  AsyncHandler async_handler;  // when set, used instead of handler
  PlainUpgrade plain_upgrade;
  TlsUpgrade tls_upgrade;
  std::unique_ptr<boost::asio::ssl::context> tls;  // set when serving HTTPS
  SessionRegistry sessions;
  MetricsRegistry metrics{settings.server_name, VELMORA_VERSION};
  EdgeFigures figures{metrics};
};

}  // namespace velmora::net
