#pragma once
// The app's connection to the game server: the client of the current
// connection attempt and the dispatcher every online feature registers with.
// Each connect() makes a fresh client (the previous one is dropped on the
// next turn of the loop, never inside its own handler), so an event of an
// old connection never reaches the screens of a new one. Every event goes
// through the dispatcher; the end of a connection arrives there once, as
// "connection_lost" with "reason" (the server's, or "closed",
// "connect_failed", "disconnect").

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "online/recibemensaje.h"
#include "platform/loop/event_loop.h"
#include "platform/multiplayer/multiplayer_client.h"

namespace velmora::online {

class OnlineSession {
 public:
  OnlineSession(platform::EventLoop& loop, platform::MultiplayerClientFactory factory,
                platform::MultiplayerAddress address, std::function<void(const std::string&)> log = nullptr);
  ~OnlineSession();
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

  // Drops the current client and connects a fresh one.
  void connect();
  // Runs at the start of every connect(), before the current client goes:
  // whatever still holds that client (a game's table) lets go of it here.
  void before_new_client(std::function<void()> hook) { before_new_client_ = std::move(hook); }
  // The current client; null before the first connect().
  platform::MultiplayerClient* client() const { return client_.get(); }
  bool connected() const { return client_ && client_->connected(); }
  RecibeMensaje& router() { return router_; }
  const platform::MultiplayerAddress& address() const { return address_; }
  // The server's number for this device's user since the last login; 0 before.
  std::int64_t user_id() const { return user_id_; }
  static constexpr const char* kZone = "escoba";

 private:
  void attach(platform::MultiplayerClient& client);

  platform::EventLoop& loop_;
  platform::MultiplayerClientFactory factory_;
  platform::MultiplayerAddress address_;
  std::function<void(const std::string&)> log_;
  RecibeMensaje router_;
  Subscription on_login_;
  std::function<void()> before_new_client_;
  std::unique_ptr<platform::MultiplayerClient> client_;
  std::int64_t user_id_ = 0;
};

}  // namespace velmora::online
