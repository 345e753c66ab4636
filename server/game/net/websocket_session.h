#pragma once
// One client's WebSocket, in the shape of Beast's asynchronous examples:
// accept, then a chain of do_read/on_read; one write queue of shared
// immutable frames (a broadcast encodes once and queues the same buffer for
// every receiver); a heartbeat timer that pings and reports silence. Runs on
// the io thread, which also runs the hub, so nothing here is locked.

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/game/core/zone_types.h"
#include "server/game/net/edge_limits.h"
#include "server/game/net/token_bucket.h"

namespace velmora::server::game {

class GameHub;
using Frame = std::shared_ptr<const std::string>;

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  WebSocketSession(boost::beast::tcp_stream stream, GameHub& hub, const EdgeLimits& limits);

  // Completes the upgrade that `request` asked for.
  void run(Request request);
  // Queues one frame; a client that leaves too many unread is dropped.
  void send(Frame frame);
  // Closes once every queued frame has been written.
  void close_after_flush();
  // Drops the connection now, without a closing handshake.
  void abort(std::string_view why);

  ConnectionId id() const { return id_; }
  bool closing() const { return closing_ || ended_; }

 private:
  void on_accept(boost::beast::error_code ec);
  void do_read();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void do_write();
  void on_write(boost::beast::error_code ec, std::size_t bytes);
  void do_close();
  void cork(bool on);
  void arm_heartbeat();
  void on_heartbeat(boost::beast::error_code ec);
  void heard();
  bool admit_request();
  void end();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  boost::asio::steady_timer heartbeat_;
  GameHub& hub_;
  const EdgeLimits& limits_;
  TokenBucket budget_;
  std::deque<Frame> queue_;
  ConnectionId id_ = 0;
  std::chrono::steady_clock::time_point last_heard_;
  int drops_in_a_row_ = 0;
  bool writing_ = false;
  bool closing_ = false;
  bool ended_ = false;
  bool ping_in_flight_ = false;
  bool trouble_reported_ = false;
};

}  // namespace velmora::server::game
