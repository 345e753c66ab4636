#pragma once
// What every plain WebSocket session on one io thread shares: the epoll set
// that tells them their socket is ready, the list of those with bytes to
// write, the one heartbeat wheel, and the
// one buffer that readable sockets are read into (a session keeps bytes of
// its own only while a frame is half arrived, so an idle player holds no
// read buffer). Sessions hold it by shared pointer:
// it outlives the last of them, whatever order the server is taken down in.

#include <chrono>
#include <vector>

#include <boost/asio/any_io_executor.hpp>

#include "server/game/net/heartbeat_wheel.h"
#include "server/game/net/pending_flushes.h"
#include "server/game/net/socket_poller.h"

namespace velmora::server::game {

struct PlainSessionCommons {
  static constexpr std::size_t kReadBytes = 64 * 1024;
  PlainSessionCommons(boost::asio::any_io_executor ex, std::chrono::milliseconds heartbeat_interval)
      : flushes(ex), poller(ex), wheel(ex, heartbeat_interval), read_buffer(kReadBytes) {}
  PlainSessionCommons(const PlainSessionCommons&) = delete;
  PlainSessionCommons& operator=(const PlainSessionCommons&) = delete;
  PendingFlushes flushes;
  SocketPoller poller;
  HeartbeatWheel wheel;
  std::vector<char> read_buffer;
};

}  // namespace velmora::server::game
