/*
 * Makes one client per connection attempt and passes its messages to the router, dropping those of
 * a client already replaced. connect() runs the hook, gives the old client to the loop for
 * release, then builds, wires and connects the new one. The login listener set up in the
 * constructor stores the user id, which connect() puts back to 0.
 */
#include "online/online_session.h"

#include "platform/loop/release_later.h"

namespace velmora::online {

namespace pr = protocol;

OnlineSession::OnlineSession(platform::EventLoop& loop, platform::MultiplayerClientFactory factory,
                             platform::MultiplayerAddress address, std::function<void(const std::string&)> log)
    : loop_(loop), factory_(std::move(factory)), address_(std::move(address)), log_(log), router_(log) {
  on_login_ = router_.on_event(std::string(pr::event::kLogin), [this](const pr::Object& fields) {
    auto user = pr::get_object(fields, "user");
    auto id = user ? pr::get_int(*user, "id") : std::nullopt;
    if (!id) return false;
    user_id_ = *id;
    return true;
  });
}

OnlineSession::~OnlineSession() = default;

void OnlineSession::connect() {
  if (before_new_client_) before_new_client_();
  platform::release_later(loop_, std::move(client_));
  user_id_ = 0;
  client_ = factory_();
  if (!client_) return;
  // Handlers go in before the connection starts, so that its first events are not missed.
  attach(*client_);
  client_->connect(address_);
}

void OnlineSession::attach(platform::MultiplayerClient& client) {
  platform::MultiplayerHandlers handlers;
  auto* mine = &client;
  // The dispatcher is reached only for the client still current.
  handlers.on_message = [this, mine](const pr::Message& event) {
    // The loss is skipped here because on_connection_lost below reports it with its reason;
    // passing both would tell the listeners twice.
    if (client_.get() != mine || event.type == pr::event::kConnectionLost) return;
    router_.recibemensaje(event);
  };
  handlers.on_connection_lost = [this, mine](const platform::ConnectionLost& lost) {
    if (client_.get() != mine) return;
    if (log_) log_("online: connection ended: " + lost.reason + (lost.detail.empty() ? "" : " (" + lost.detail + ")"));
    router_.recibemensaje({std::string(pr::event::kConnectionLost), {{"reason", lost.reason}}});
  };
  client.set_handlers(std::move(handlers));
}

}  // namespace velmora::online
