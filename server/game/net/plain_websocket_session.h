#pragma once
// One client's WebSocket on a plain TCP socket. Beast answers the upgrade;
// after that the session takes the bare descriptor out of asio and does its
// own framing: the shared epoll set says when the socket is readable, one
// read takes what it holds into the shared read buffer and every complete
// frame in it is taken; outgoing events are encoded into one buffer that
// leaves in one write per turn of the loop. Its heartbeat rides the shared
// wheel. Runs on the io thread, which also runs the hub, so nothing is
// locked. While a flush or a posted end is pending the session keeps itself
// alive; handlers hold no shared pointer of their own.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/stream_fwd.hpp>

#include "server/game/core/zone_types.h"
#include "server/game/net/connection.h"
#include "server/game/net/edge_limits.h"
#include "server/game/net/heartbeat_wheel.h"
#include "server/game/net/peer_watch.h"
#include "server/game/net/pending_flushes.h"
#include "server/game/net/plain_session_commons.h"
#include "server/game/net/socket_poller.h"
#include "server/game/net/websocket_frames.h"

namespace velmora::server::game {

class GameHub;

class PlainWebSocketSession final : public Connection,
                                    public HeartbeatWheel::Member,
                                    public SocketPoller::Watcher,
                                    public PendingFlushes::Writer,
                                    public std::enable_shared_from_this<PlainWebSocketSession> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Socket = boost::asio::ip::tcp::socket;
  static constexpr int kHeartbeatPhases = 64;
  static constexpr std::chrono::seconds kCloseTimeout{10};

  PlainWebSocketSession(Socket socket, GameHub& hub, const EdgeLimits& limits,
                        std::shared_ptr<PlainSessionCommons> commons);
  ~PlainWebSocketSession();

  // Completes the upgrade that `request` asked for.
  void run(Request request);
  void send(const OutFrame& frame) override;
  void close_after_flush(Farewell farewell) override;
  void abort(std::string_view why) override;
  bool closing() const override { return !accepting_; }

 private:
  using Clock = std::chrono::steady_clock;
  using Upgrade = boost::beast::websocket::stream<Socket&, true>;

  void on_accept(boost::system::error_code ec);
  void on_ready(bool readable, bool writable, bool failed) override;
  void watch();
  void read();
  bool take_bytes(char* data, std::size_t size);
  std::size_t take_frames(char* data, std::size_t size);
  void take(const FrameEvent& e);
  void take_close(const FrameEvent& e);
  void queue_frame(FrameOpcode op, std::string_view payload);
  void send_close(std::uint16_t code);
  void schedule_flush();
  void flush_now() override;
  void flush();
  void written(std::size_t bytes);
  void on_beat() override;
  void finish();
  void close_descriptor();
  void end();
  void settle();

  Socket socket_;                     // until the upgrade is answered
  std::unique_ptr<Upgrade> upgrade_;  // likewise
  int fd_ = -1;                       // after it
  GameHub& hub_;
  const EdgeLimits& limits_;
  std::shared_ptr<PlainSessionCommons> commons_;
  std::shared_ptr<PlainWebSocketSession> self_;  // while anything of the socket's is pending
  PeerWatch watch_;
  FrameReader reader_;
  std::string in_;                  // the start of a frame whose rest has not arrived
  std::string out_;                 // encoded frames, from out_sent_ on not yet written
  std::size_t out_sent_ = 0;
  std::vector<std::size_t> ends_;   // where each unwritten event ends in out_, from ends_head_
  std::size_t ends_head_ = 0;
  ConnectionId id_ = 0;
  Clock::time_point close_by_;
  bool open_ = false;               // the descriptor is open
  bool reading_ = false;            // frames are still taken
  bool accepting_ = true;           // events are still queued
  bool close_sent_ = false;
  bool close_when_flushed_ = false;
  bool write_blocked_ = false;      // waiting for the socket to take more
  bool watching_read_ = true, watching_write_ = false;  // what the poller wakes the session for
  bool flush_pending_ = false, end_pending_ = false;
  bool ended_ = false;
};

}  // namespace velmora::server::game
