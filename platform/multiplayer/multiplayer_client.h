#pragma once
// The app's side of the game server (docs/protocol.md): one connection, its
// requests and the events it receives. Network work never blocks the event
// loop; every event and failure arrives on the loop thread, in the order the
// server sent them. One object serves one connection attempt: after a
// disconnect or a lost connection the app makes a fresh client, so no event
// of an old connection can reach the screens of a new one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "protocol/message.h"

namespace velmora::platform {

struct MultiplayerAddress {
  std::string host;
  std::uint16_t port = 9933;
  bool tls = false;  // wss, with the server's certificate verified
};

// Why the connection ended: a server's connection_lost reason ("logout",
// "replaced", "expelled", "shutdown", "slow_reader", "flood") or one of ours:
// "connect_failed" (never opened), "closed" (the socket closed or broke),
// "disconnect" (we called disconnect()).
struct ConnectionLost {
  std::string reason;
  std::string detail;  // for a log; may be empty
};

// Typed handlers for the events the screens use most; every event, these
// included, also reaches on_message first, undecoded beyond its envelope.
struct MultiplayerHandlers {
  std::function<void(const protocol::Message&)> on_message;
  std::function<void(bool success)> on_connection;
  std::function<void(const protocol::Object& user)> on_login;
  std::function<void(const std::string& code, const std::string& reason)> on_login_error;
  std::function<void(const protocol::Object& room)> on_room_join;
  std::function<void(const std::string& code, const std::string& reason)> on_room_join_error;
  std::function<void(const std::string& cmd, const protocol::Object& params,
                     std::optional<std::int64_t> room)>
      on_extension_response;
  std::function<void(const protocol::Object& sender, const std::string& text, std::int64_t room)>
      on_public_message;
  std::function<void(const std::string& group, const protocol::ObjectArray& rooms)> on_room_list;
  // Last event of a client; nothing arrives after it.
  std::function<void(const ConnectionLost&)> on_connection_lost;
};

class MultiplayerClient {
 public:
  virtual ~MultiplayerClient() = default;

  // Set before connect(); handlers run on the loop thread.
  virtual void set_handlers(MultiplayerHandlers handlers) = 0;

  // Opens the WebSocket; on_connection follows (or on_connection_lost
  // "connect_failed"). A client connects once.
  virtual void connect(const MultiplayerAddress& address) = 0;
  virtual void login(const std::string& zone, const std::string& name,
                     const std::string& password) = 0;
  virtual void join_room(const std::string& name) = 0;
  virtual void set_user_variables(const protocol::Object& variables) = 0;
  virtual void send_extension(const std::string& cmd, const protocol::Object& params,
                              std::optional<std::int64_t> room = std::nullopt) = 0;
  virtual void send_public_message(const std::string& text,
                                   std::optional<std::int64_t> room = std::nullopt) = 0;
  virtual void request_room_list(const std::string& group) = 0;
  // A deliberate leave: the server answers connection_lost "logout".
  virtual void logout() = 0;
  // Closes at once; on_connection_lost "disconnect" follows, unless the
  // connection had already ended.
  virtual void disconnect() = 0;

  virtual bool connected() const = 0;
};

// Makes the fresh client of each connection attempt.
using MultiplayerClientFactory = std::function<std::unique_ptr<MultiplayerClient>()>;

// Builds the request messages of the interface; shared by every backend so
// that they send the same frames.
namespace multiplayer_request {
protocol::Message login(const std::string& zone, const std::string& name, const std::string& password);
protocol::Message join_room(const std::string& name);
protocol::Message set_user_variables(const protocol::Object& variables);
protocol::Message extension(const std::string& cmd, const protocol::Object& params,
                            std::optional<std::int64_t> room);
protocol::Message public_message(const std::string& text, std::optional<std::int64_t> room);
protocol::Message room_list(const std::string& group);
protocol::Message logout();
}  // namespace multiplayer_request

// Hands one received event to the handlers: on_message, then its typed
// handler. An event whose fields do not match docs/protocol.md is dropped
// and reported through `on_malformed` (for a log); it never reaches a screen.
void dispatch_event(const MultiplayerHandlers& handlers, const protocol::Message& event,
                    const std::function<void(const std::string&)>& on_malformed);

}  // namespace velmora::platform
