#pragma once
// A scripted MultiplayerClient for screen and flow tests: it records every
// request it is asked to send and delivers the events a test gives it
// through the event loop, like a real connection. connect() is answered
// with "connection" success unless the test refuses it; logout() is
// answered with connection_lost "logout". A hook may answer requests as they
// arrive, e.g. to play the server's part in a lobby.

#include <functional>
#include <memory>
#include <vector>

#include "platform/loop/event_loop.h"
#include "platform/multiplayer/message_client.h"

namespace velmora::platform {

class ScriptedMultiplayerClient final : public MessageClient {
 public:
  explicit ScriptedMultiplayerClient(EventLoop& loop) : loop_(loop) {}
  ~ScriptedMultiplayerClient() override { *alive_ = false; }

  void set_handlers(MultiplayerHandlers handlers) override { handlers_ = std::move(handlers); }
  void connect(const MultiplayerAddress& address) override;
  void logout() override;
  void disconnect() override;
  bool connected() const override { return open_ && !ended_; }

  // Script.
  void refuse_connection() { refuse_ = true; }
  void on_request(std::function<void(const protocol::Message&)> hook) { hook_ = std::move(hook); }
  // Delivered through the loop, after the events given before it.
  void deliver(protocol::Message event);
  void deliver_extension(const std::string& cmd, protocol::Object params);
  // The socket breaks (reason "closed") or the server ends the session.
  void lose_connection(const std::string& reason = "closed");

  const std::vector<protocol::Message>& sent() const { return sent_; }
  // Requests of one type, or extension requests of one cmd.
  std::vector<protocol::Message> sent_of(std::string_view type) const;
  std::vector<protocol::Object> extensions_sent(std::string_view cmd) const;
  const MultiplayerAddress& address() const { return address_; }

 private:
  void send(protocol::Message request) override;
  void post_lost(ConnectionLost lost);

  EventLoop& loop_;
  MultiplayerHandlers handlers_;
  MultiplayerAddress address_;
  std::function<void(const protocol::Message&)> hook_;
  std::vector<protocol::Message> sent_;
  bool refuse_ = false;
  bool open_ = false;
  bool ended_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::platform
