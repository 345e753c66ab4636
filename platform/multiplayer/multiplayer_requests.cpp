// The request frames of MultiplayerClient, built once for every backend.

#include "platform/multiplayer/multiplayer_client.h"

namespace velmora::platform::multiplayer_request {

namespace pr = protocol;

namespace {
// The type is copied into a string the message owns; leaving out the fields gives an empty object.
pr::Message make(std::string_view type, pr::Object fields = {}) {
  return pr::Message{std::string(type), std::move(fields)};
}
}  // namespace

pr::Message login(const std::string& zone, const std::string& name, const std::string& password) {
  return make(pr::request::kLogin, {{"zone", zone}, {"name", name}, {"password", password}});
}

// Here "room" holds the room's name as text; in extension() and public_message() the same key
// holds an integer.
pr::Message join_room(const std::string& name) { return make(pr::request::kJoinRoom, {{"room", name}}); }

pr::Message set_user_variables(const pr::Object& variables) {
  // The variables are nested under one key, so their names cannot clash with the request's own
  // fields.
  return make(pr::request::kSetUserVariables, {{"vars", variables}});
}

pr::Message extension(const std::string& cmd, const pr::Object& params, std::optional<std::int64_t> room) {
  pr::Object fields{{"cmd", cmd}, {"params", params}};
  // Without a room the key is left out, not sent as 0. With room 7 the fields are cmd, params and
  // room = 7.
  if (room) fields["room"] = *room;
  return make(pr::request::kExtension, std::move(fields));
}

pr::Message public_message(const std::string& text, std::optional<std::int64_t> room) {
  pr::Object fields{{"text", text}};
  // Same rule as in extension(): the key is present only when the caller chose a room.
  if (room) fields["room"] = *room;
  return make(pr::request::kPublicMessage, std::move(fields));
}

pr::Message room_list(const std::string& group) { return make(pr::request::kRoomList, {{"group", group}}); }

pr::Message logout() { return make(pr::request::kLogout); }

}  // namespace velmora::platform::multiplayer_request
