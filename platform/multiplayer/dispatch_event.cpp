// One received event to the client's handlers, after the field checks that
// the server applies to requests: a screen never sees a half-formed event.

#include "platform/multiplayer/multiplayer_client.h"
#include "protocol/message_checks.h"

namespace velmora::platform {

namespace pr = protocol;

namespace {

// An absent value reads as an empty string, so handlers that take text need no optional.
std::string text_of(const pr::Object& fields, std::string_view key) {
  return pr::get_text(fields, key).value_or("");
}

// Screens may leave handlers unset; calling an empty std::function would throw
// std::bad_function_call.
template <typename F, typename... Args>
void call(const F& handler, Args&&... args) {
  if (handler) handler(std::forward<Args>(args)...);
}

// Matches the events about the connection and login. A type it does not know falls through without
// effect, which lets dispatch_event() call both dispatchers in turn: no type is matched in both.
void dispatch_session(const MultiplayerHandlers& h, const pr::Message& e) {
  const auto& f = e.fields;
  if (e.type == pr::event::kConnection) call(h.on_connection, pr::get_bool(f, "success").value_or(false));
  else if (e.type == pr::event::kLogin) call(h.on_login, pr::get_object(f, "user").value_or(pr::Object{}));
  else if (e.type == pr::event::kLoginError) call(h.on_login_error, text_of(f, "code"), text_of(f, "reason"));
  else if (e.type == pr::event::kConnectionLost)
    call(h.on_connection_lost, ConnectionLost{text_of(f, "reason"), ""});
}

// The room is treated in two ways: an extension response passes it on as an optional, so the
// handler can tell that it was absent, while a public message without one reports room 0.
void dispatch_rooms(const MultiplayerHandlers& h, const pr::Message& e) {
  const auto& f = e.fields;
  if (e.type == pr::event::kRoomJoin) call(h.on_room_join, pr::get_object(f, "room").value_or(pr::Object{}));
  else if (e.type == pr::event::kRoomJoinError)
    call(h.on_room_join_error, text_of(f, "code"), text_of(f, "reason"));
  else if (e.type == pr::event::kRoomList)
    call(h.on_room_list, text_of(f, "group"), pr::get<pr::ObjectArray>(f, "rooms").value_or(pr::ObjectArray{}));
  else if (e.type == pr::event::kExtensionResponse)
    call(h.on_extension_response, text_of(f, "cmd"), pr::get_object(f, "params").value_or(pr::Object{}),
         pr::get_int(f, "room"));
  else if (e.type == pr::event::kPublicMessage)
    call(h.on_public_message, pr::get_object(f, "sender").value_or(pr::Object{}), text_of(f, "text"),
         pr::get_int(f, "room").value_or(0));
}

}  // namespace

// The field check comes first, so a failed event reaches neither on_message nor a typed handler.
// The handlers and the event are used again after each call, so both must outlive whatever a
// handler does; the clients pass a local copy of their handlers because a handler may destroy the
// client.
void dispatch_event(const MultiplayerHandlers& handlers, const pr::Message& event,
                    const std::function<void(const std::string&)>& on_malformed) {
  if (auto failure = pr::check_event(event)) {
    // Reads as "type: code (reason)".
    if (on_malformed) on_malformed(event.type + ": " + failure->code + " (" + failure->reason + ")");
    return;
  }
  // Runs for types without a typed handler too, so new events can be used before they get one.
  call(handlers.on_message, event);
  dispatch_session(handlers, event);
  dispatch_rooms(handlers, event);
}

}  // namespace velmora::platform
