#include "server/net/http_server.h"

#include "server/net/listener.h"
#include "server/net/server_state.h"
#include "server/net/tls_context.h"

namespace velmora::net {

HttpServer::HttpServer(boost::asio::io_context& io, HttpSettings settings)
    : io_(io), state_(std::make_shared<ServerState>(std::move(settings))) {}

HttpServer::~HttpServer() = default;

void HttpServer::handle(Handler handler) { state_->handler = std::move(handler); }
void HttpServer::handle_async(AsyncHandler handler) { state_->async_handler = std::move(handler); }
void HttpServer::on_upgrade(PlainUpgrade hook) { state_->plain_upgrade = std::move(hook); }
void HttpServer::on_tls_upgrade(TlsUpgrade hook) { state_->tls_upgrade = std::move(hook); }
const HttpSettings& HttpServer::settings() const { return state_->settings; }
MetricsRegistry& HttpServer::metrics() { return state_->metrics; }
void HttpServer::name_endpoints(const std::vector<std::string>& paths) { state_->figures.name_endpoints(paths); }

std::optional<std::string> HttpServer::start() {
  if (listener_) return "already started";
  const auto& settings = state_->settings;
  // Either file alone makes tls() true, so half a setup goes to the TLS loader instead of being
  // served as plain HTTP.
  if (settings.tls()) {
    auto loaded = load_tls_context(settings.tls_certificate, settings.tls_key);
    if (auto* error = std::get_if<std::string>(&loaded)) return *error;
    state_->tls = std::move(std::get<0>(loaded));
  }
  auto listener = std::make_shared<Listener>(io_, state_);
  if (auto error = listener->open(settings.listen)) return error;
  // Kept only once open() succeeded, so listening() stays false after a failed start.
  listener_ = std::move(listener);
  listener_->run();
  return std::nullopt;
}

ListenAddress HttpServer::local_address() const {
  return listener_ ? listener_->local_address() : state_->settings.listen;
}

void HttpServer::stop() {
  if (listener_) listener_->stop();
  state_->figures.refusals().flush();
  state_->sessions.close_all();
}

}  // namespace velmora::net
