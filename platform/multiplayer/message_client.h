#pragma once
// The requests of MultiplayerClient written once as messages: a backend
// only says how a message is sent.

#include "platform/multiplayer/multiplayer_client.h"

namespace velmora::platform {

class MessageClient : public MultiplayerClient {
 public:
  void login(const std::string& zone, const std::string& name, const std::string& password) override {
    send(multiplayer_request::login(zone, name, password));
  }
  void join_room(const std::string& name) override { send(multiplayer_request::join_room(name)); }
  void set_user_variables(const protocol::Object& variables) override {
    send(multiplayer_request::set_user_variables(variables));
  }
  void send_extension(const std::string& cmd, const protocol::Object& params,
                      std::optional<std::int64_t> room = std::nullopt) override {
    send(multiplayer_request::extension(cmd, params, room));
  }
  void send_public_message(const std::string& text, std::optional<std::int64_t> room = std::nullopt) override {
    send(multiplayer_request::public_message(text, room));
  }
  void request_room_list(const std::string& group) override { send(multiplayer_request::room_list(group)); }

 protected:
  // Sent when connected, dropped otherwise.
  virtual void send(protocol::Message request) = 0;
};

}  // namespace velmora::platform
