#pragma once
// One simulated player's connection: a Beast WebSocket client that logs in,
// sits in its room and lets a JugadorOnline answer every event, game after
// game. Moves go out at once (closed loop) or when the thread's pacer allows
// (open loop). Counts go to its thread's LoadCounts while measuring is on.
//
// Beyond plain play it can leave and come back (churn: a logout or a
// dropped connection, then a new connection of the same identity) and stall
// mid-game (mute: reads but answers nothing; deaf: stops reading, so pings
// go unanswered too), so the server's time limits and rejoin run under load.
// Each connection is a fresh stream; a new one starts only once the old
// one's read and write have both returned.

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <random>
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

// Where a player sits: nowhere (idle), a public room, or a private room
// that the host opens by inviting its guest.
enum class Seating { idle, public_room, host, guest };

struct PlayerSetup {
  boost::asio::ip::tcp::endpoint server;
  std::string name;   // the token's subject
  std::string token;
  Seating seating = Seating::idle;
  std::string room;   // the public room, or the host's guest
  std::uint64_t seed = 1;
  double stall_share = 0;  // chance of stalling in each game
  // A deaf stall stops reading this long; a stall the server has not ended
  // this long after that (or after a mute stall began) is cut by the player.
  std::chrono::milliseconds stall_for{30'000};
  std::string target = "/";  // the upgrade's path; a balancer may hash its query
  bool rejoin = false;       // see LoadOptions
  bool one_game = false;
};

class LoadPlayer : public std::enable_shared_from_this<LoadPlayer> {
 public:
  LoadPlayer(boost::asio::io_context& io, PlayerSetup setup, LoadCounts& counts,
             const std::atomic<bool>& measuring, Pacer* pacer);
  void start();
  void stop();
  bool seated() const { return seated_; }
  // Its one game (one_game) is over.
  bool done() const { return done_; }
  // In a started game, answering, and not on its way out: churn may pick it.
  bool may_leave() const;
  // Churn: leaves now or at the end of this game, by logout or by a drop,
  // and comes back on a new connection.
  void leave();

 private:
  using Ws = boost::beast::websocket::stream<boost::beast::tcp_stream>;
  enum class Stall { none, mute, deaf };

  void connect();
  void on_connect(boost::beast::error_code ec);
  void on_handshake(boost::beast::error_code ec);
  void do_read();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void handle(const protocol::Message& event);
  void count_signal(const protocol::Message& event);
  void answer(const protocol::Message& request);
  void send(const protocol::Message& request);
  void do_write();
  void on_write(boost::beast::error_code ec);

  // Seating and the next game (load_player_seating.cpp).
  void sit_down();
  void next_game();
  void invite();
  void on_invitation(const protocol::Message& event);

  // Rejoining after the server went away (load_player_rejoin.cpp).
  void note_game_event(const protocol::Message& event);
  void rejoin_after_drop();
  bool retry_connection();
  void game_over();

  // Churn and stalls (load_player_scenarios.cpp).
  void plan_stall();
  void after_own_move();
  void begin_stall();
  void arm_stall_timer();
  void cut();
  void leave_now();
  void connection_over();
  void come_back();

  boost::asio::io_context& io_;
  std::optional<Ws> ws_;
  boost::beast::flat_buffer buffer_;
  boost::asio::steady_timer pace_timer_;
  boost::asio::steady_timer scenario_timer_;  // a stall's end, or the way back
  boost::asio::steady_timer invite_timer_;
  PlayerSetup setup_;
  LoadCounts& counts_;
  const std::atomic<bool>& measuring_;
  Pacer* pacer_;
  JugadorOnline player_;
  std::mt19937_64 random_;
  std::deque<std::string> queue_;
  std::deque<protocol::Message> paced_;
  std::chrono::steady_clock::time_point move_sent_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point stalled_at_;
  int connections_ = 0;
  int stall_in_moves_ = -1;  // own moves left before this game's stall; -1: none
  Stall stall_ = Stall::none;
  Stall stall_kind_ = Stall::none;  // how the stall began (a deaf one hears again)
  bool logged_in_ = false;
  bool reading_ = false;
  bool writing_ = false;
  bool seated_ = false;
  bool stopped_ = false;
  bool leaving_ = false;         // this connection is on its way out; a new one follows
  bool leave_at_end_ = false;    // churn: leave when this game ends
  bool in_game_ = false;         // from its start to its end, across drops
  bool rejoining_ = false;       // this connection comes back after a drop
  bool resuming_ = false;        // ... to a running game, which seats it again
  bool away_ = false;            // dropped mid-game; no game event since
  std::atomic<bool> done_{false};  // read by the run's main thread
  int connect_tries_ = 0;
  std::chrono::steady_clock::time_point last_game_event_;
};

}  // namespace velmora::load
