#pragma once
// One simulated player's connection: a Beast WebSocket client that logs in,
// sits in its room and lets a JugadorOnline answer every event, game after
// game. Moves go out at once (closed loop) or when the thread's pacer allows
// (open loop). Counts go to its thread's LoadCounts while measuring is on.

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "tools/game-load/jugador_online.h"
#include "tools/game-load/load_figures.h"

namespace velmora::load {

// Spaces one thread's moves evenly: the next move may leave at `slot()`.
class Pacer {
 public:
  explicit Pacer(double moves_per_second) : interval_(1.0 / moves_per_second) {}
  std::chrono::steady_clock::time_point slot();

 private:
  std::chrono::duration<double> interval_;
  std::chrono::steady_clock::time_point next_{};
};

struct PlayerSetup {
  boost::asio::ip::tcp::endpoint server;
  std::string name;   // the token's subject
  std::string token;
  std::string room;   // empty: logs in and stays idle
  std::uint64_t seed = 1;
};

class LoadPlayer : public std::enable_shared_from_this<LoadPlayer> {
 public:
  LoadPlayer(boost::asio::io_context& io, PlayerSetup setup, LoadCounts& counts,
             const std::atomic<bool>& measuring, Pacer* pacer);
  void start();
  void stop();
  bool seated() const { return seated_; }

 private:
  void on_connect(boost::beast::error_code ec);
  void on_handshake(boost::beast::error_code ec);
  void do_read();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void handle(const protocol::Message& event);
  void answer(const protocol::Message& request);
  void send(const protocol::Message& request);
  void do_write();
  void next_game();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  boost::asio::steady_timer pace_timer_;
  PlayerSetup setup_;
  LoadCounts& counts_;
  const std::atomic<bool>& measuring_;
  Pacer* pacer_;
  JugadorOnline player_;
  std::deque<std::string> queue_;
  std::deque<protocol::Message> paced_;
  std::chrono::steady_clock::time_point move_sent_;
  std::chrono::steady_clock::time_point started_;
  bool logged_in_ = false;
  bool writing_ = false;
  bool seated_ = false;
  bool stopped_ = false;
};

}  // namespace velmora::load
