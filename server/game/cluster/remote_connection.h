#pragma once
// The connection of a player that another node (its home) holds the
// socket of, as this node's hub sees it: frames and the close go home
// over Redis through the node relay.

#include <functional>
#include <string>

#include "server/game/core/zone_types.h"
#include "server/game/net/connection.h"

namespace velmora::server::game {

class RemoteConnection final : public Connection {
 public:
  struct Home {
    std::string node;
    ConnectionId connection = 0;  // there
  };
  using Carry = std::function<void(const Home&, const Frame&)>;
  using Close = std::function<void(const Home&, Farewell)>;
  RemoteConnection(Home home, Carry carry, Close close)
      : home_(std::move(home)), carry_(std::move(carry)), close_(std::move(close)) {}

  void send(const OutFrame& frame) override {
    if (!closing_) carry_(home_, frame.shared());
  }
  void close_after_flush(Farewell farewell) override {
    if (closing_) return;
    closing_ = true;
    close_(home_, farewell);
  }
  void abort(std::string_view) override { close_after_flush(Farewell::normal); }
  bool closing() const override { return closing_; }
  // The player went on elsewhere: nothing more goes home from here.
  void silence() { closing_ = true; }
  const Home& home() const { return home_; }

 private:
  Home home_;
  Carry carry_;
  Close close_;
  bool closing_ = false;
};

}  // namespace velmora::server::game
