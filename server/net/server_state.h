#pragma once
// What every session of one server shares: its settings, its handlers and
// the registry of live sessions. Handlers are set before the server starts
// and never change afterwards, so sessions read them without a lock.

#include <boost/asio/ssl/context.hpp>

#include <memory>

#include "server/net/http_settings.h"
#include "server/net/http_types.h"
#include "server/net/session_registry.h"

namespace velmora::net {

struct ServerState {
  HttpSettings settings;
  Handler handler;
  AsyncHandler async_handler;  // when set, used instead of handler
  PlainUpgrade plain_upgrade;
  TlsUpgrade tls_upgrade;
  std::unique_ptr<boost::asio::ssl::context> tls;  // set when serving HTTPS
  SessionRegistry sessions;
};

}  // namespace velmora::net
