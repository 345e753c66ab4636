#pragma once
// One client's WebSocket over TLS, in the shape of Beast's asynchronous examples:
// accept, then a chain of do_read/on_read; one write queue of shared
// immutable frames (a broadcast encodes once and queues the same buffer for
// every receiver), whose burst of frames leaves in one socket write through
// a gathering layer; a heartbeat timer that pings and reports silence. Runs on
// the io thread, which also runs the hub, so nothing here is locked. Stream
// is the TLS stream the HTTP edge hands over; plain connections have their
// own framing (plain_websocket_session.h).

#include <chrono>
#include <memory>
#include <string>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/game/core/zone_types.h"
#include "server/game/net/connection.h"
#include "server/game/net/edge_limits.h"
#include "server/game/net/frame_queue.h"
#include "server/game/net/gathering_stream.h"
#include "server/game/net/peer_watch.h"

namespace velmora::server::game {

class GameHub;

template <class Stream>
class WebSocketSession final : public Connection, public std::enable_shared_from_this<WebSocketSession<Stream>> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  static constexpr int kHeartbeatPhases = 64;
  WebSocketSession(Stream stream, GameHub& hub, const EdgeLimits& limits);

  // Completes the upgrade that `request` asked for.
  void run(Request request);
  void send(const OutFrame& frame) override;
  void close_after_flush(Farewell farewell) override;
  void abort(std::string_view why) override;
  bool closing() const override { return closing_ || ended_; }
  ConnectionId id() const { return id_; }

 private:
  void on_accept(boost::beast::error_code ec);
  void do_read();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void do_write();
  void on_write(boost::beast::error_code ec, std::size_t bytes);
  void do_close();
  void arm_heartbeat(std::chrono::milliseconds later = {});
  void on_heartbeat(boost::beast::error_code ec);
  void end();

  boost::beast::websocket::stream<GatheringStream<Stream>> ws_;
  boost::beast::flat_buffer buffer_;
  boost::asio::steady_timer heartbeat_;
  GameHub& hub_;
  const EdgeLimits& limits_;
  PeerWatch watch_;
  FrameQueue queue_;
  ConnectionId id_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  Farewell farewell_ = Farewell::normal;
  bool ended_ = false;
};

}  // namespace velmora::server::game
