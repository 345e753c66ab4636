/*
 * Plays a connection in memory: requests go to a list and an optional hook, events go through the
 * loop to dispatch_event(). Server events take deliver(), which needs an open connection; local
 * endings take post_lost(), which also works before one opened. Both set ended_ when their posted
 * task runs, so the first ending to run wins and later tasks do nothing.
 */
#include "platform/multiplayer/scripted_multiplayer_client.h"

namespace velmora::platform {

namespace pr = protocol;

void ScriptedMultiplayerClient::connect(const MultiplayerAddress& address) {
  address_ = address;
  if (refuse_) {
    // open_ stays false, so requests are dropped and this loss is the one event that gets through.
    post_lost({"connect_failed", "refused by the script"});
    return;
  }
  open_ = true;
  deliver({std::string(pr::event::kConnection), {{"success", true}}});
}

void ScriptedMultiplayerClient::logout() {
  // Sent first, while still connected, so the request is recorded and the hook sees it.
  send(multiplayer_request::logout());
  lose_connection("logout");
}

void ScriptedMultiplayerClient::disconnect() {
  if (ended_ || !open_) return;
  // Clearing open_ at once drops events already queued and blocks further requests. ended_ stays
  // false, or the task from post_lost() would drop the loss it has to report.
  open_ = false;
  post_lost({"disconnect", ""});
}

void ScriptedMultiplayerClient::deliver(pr::Message event) {
  loop_.post([this, alive = std::weak_ptr<bool>(alive_), event = std::move(event)] {
    // Tested when the task runs, not when it is posted, since the connection may end in between.
    // The alive test must come first: the others read members of this client.
    if (alive.expired() || ended_ || !open_) return;
    // Set before dispatching, so connected() is already false inside the handler.
    if (event.type == pr::event::kConnectionLost) ended_ = true;
    auto handlers = handlers_;  // a handler may destroy this client
    dispatch_event(handlers, event, nullptr);
  });
}

void ScriptedMultiplayerClient::deliver_extension(const std::string& cmd, pr::Object params) {
  deliver({std::string(pr::event::kExtensionResponse), {{"cmd", cmd}, {"params", std::move(params)}}});
}

void ScriptedMultiplayerClient::lose_connection(const std::string& reason) {
  // "closed" means a broken socket, so no server event is made for it.
  if (reason == "closed") post_lost({reason, ""});
  else deliver({std::string(pr::event::kConnectionLost), {{"reason", reason}}});
}

std::vector<pr::Message> ScriptedMultiplayerClient::sent_of(std::string_view type) const {
  std::vector<pr::Message> out;
  for (const auto& m : sent_)
    if (m.type == type) out.push_back(m);
  return out;
}

std::vector<pr::Object> ScriptedMultiplayerClient::extensions_sent(std::string_view cmd) const {
  std::vector<pr::Object> out;
  // A request without params yields an empty object, which keeps one entry per matching request.
  for (const auto& m : sent_of(pr::request::kExtension))
    if (pr::get_text(m.fields, "cmd") == cmd) out.push_back(pr::get_object(m.fields, "params").value_or(pr::Object{}));
  return out;
}

void ScriptedMultiplayerClient::send(pr::Message request) {
  if (!connected()) return;
  // Recorded before the hook runs, so the hook can already find the request in sent().
  sent_.push_back(request);
  if (hook_) hook_(request);
}

void ScriptedMultiplayerClient::post_lost(ConnectionLost lost) {
  loop_.post([this, alive = std::weak_ptr<bool>(alive_), lost = std::move(lost)] {
    if (alive.expired() || ended_) return;
    ended_ = true;
    auto handlers = handlers_;
    if (handlers.on_connection_lost) handlers.on_connection_lost(lost);
  });
}

}  // namespace velmora::platform
