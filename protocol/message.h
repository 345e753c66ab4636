#pragma once
// One message between the app and the game server: a type name and its typed
// fields. Requests go from the app to the server, events from the server to
// the app. The wire form (one JSON text per WebSocket frame) and every
// field of every type are written down in docs/protocol.md.

#include <string>
#include <string_view>

#include "protocol/value.h"

namespace velmora::protocol {

struct Message {
  std::string type;
  Object fields;

  bool operator==(const Message&) const = default;
};

// Requests (app → server).
namespace request {
inline constexpr std::string_view kLogin = "login";                  // zone, name, password
inline constexpr std::string_view kJoinRoom = "join_room";           // room
inline constexpr std::string_view kSetUserVariables = "set_user_vars";  // vars
inline constexpr std::string_view kExtension = "extension";          // cmd, params[, room]
inline constexpr std::string_view kPublicMessage = "public_message";  // text[, room]
inline constexpr std::string_view kRoomList = "room_list";           // group
inline constexpr std::string_view kLogout = "logout";                // a deliberate leave
}  // namespace request

// Events (server → app).
namespace event {
inline constexpr std::string_view kConnection = "connection";               // success
inline constexpr std::string_view kLogin = "login";                         // user, zone
inline constexpr std::string_view kLoginError = "login_error";              // code, reason
inline constexpr std::string_view kRoomJoin = "room_join";                  // room
inline constexpr std::string_view kRoomJoinError = "room_join_error";       // code, reason
inline constexpr std::string_view kUserEnterRoom = "user_enter_room";       // room, user
inline constexpr std::string_view kUserExitRoom = "user_exit_room";         // room, user (id)
inline constexpr std::string_view kUserVariablesUpdate = "user_vars_update";  // user, changed
inline constexpr std::string_view kRoomVariablesUpdate = "room_vars_update";  // room, changed
inline constexpr std::string_view kExtensionResponse = "extension_response";  // cmd, params
inline constexpr std::string_view kPublicMessage = "public_message";        // sender, text, room
inline constexpr std::string_view kRoomList = "room_list";                  // group, rooms
inline constexpr std::string_view kConnectionLost = "connection_lost";      // reason
inline constexpr std::string_view kRequestError = "request_error";          // request, code, reason
}  // namespace event

}  // namespace velmora::protocol
