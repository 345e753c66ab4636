#pragma once
// The hub between the sockets and the zone (Beast's "shared state"): it
// numbers connections, decodes and checks their frames, verifies logins off
// the io thread, feeds the zone and delivers what the zone answers. It runs
// the zone's time limits on a timer set to the zone's next deadline. Only
// the io thread touches it; token checks come back by post.

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/game/core/zone.h"
#include "server/game/net/edge_limits.h"
#include "server/game/net/hub_figures.h"
#include "server/game/net/hub_hooks.h"
#include "server/game/net/hub_relay.h"
#include "server/game/net/login_gate.h"
#include "server/game/net/login_verifier.h"
#include "server/game/net/connection.h"

namespace velmora::server::game {

class GameHub {
 public:
  using Clock = std::chrono::steady_clock;
  GameHub(boost::asio::io_context& io, Zone& zone, LoginVerifier& verifier, EdgeLimits limits);

  // Sessions read these through the reference, so a retune reaches them.
  const EdgeLimits& limits() const { return limits_; }
  // A cluster edge: game steps are written before delivery, logins look for
  // games elsewhere, and a stop hands the games over instead of ending them.
  void set_hooks(HubHooks* hooks) {
    hooks_ = hooks;
    hand_over_ = hooks != nullptr;
  }
  // A cluster edge that carries players held by other nodes' zones.
  void set_relay(HubRelay* relay) { relay_ = relay; }
  // For that edge. A connection of a player that another node sent here:
  // logged in already, with nothing sent on opening.
  ConnectionId adopt(std::shared_ptr<Connection> remote);
  // The login of an adopted connection, checked by its own node.
  void log_in_adopted(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone);
  // An adopted connection's player went on to yet another node: it goes
  // without the zone hearing of it.
  void let_go(ConnectionId c);
  // A connection whose login another node took: held requests go on.
  void login_carried(ConnectionId c);
  // A frame for one of this node's connections from the node holding its player.
  void carry_frame(ConnectionId c, const Frame& frame);
  void close_carried(ConnectionId c, Connection::Farewell farewell);

  // Runs `change` on the zone now and delivers what it sends.
  void apply(const std::function<Outgoings(Zone&, TimeMs)>& change);
  bool draining() const { return shutting_down_; }
  // The zone's clock: milliseconds since the hub started.
  TimeMs now() const;
  void retune(const EdgeLimits& limits) { limits_ = limits; }
  // Told of every login the zone accepted.
  void on_login(std::function<void(const identity::VerifiedIdentity&)> f) { on_login_ = std::move(f); }

  // From the sessions.
  // A new connection from `address` (its source IP, "" when unknown).
  ConnectionId opened(std::shared_ptr<Connection> session, const std::string& address);
  void received(ConnectionId c, std::string_view frame);
  void refuse(ConnectionId c, std::string_view code, std::string_view reason);
  void lose(ConnectionId c, std::string_view reason);
  void heartbeat_missed(ConnectionId c);
  void heartbeat_answered(ConnectionId c);
  void closed(ConnectionId c);
  // A connection was dropped because its queue of unwritten events was full.
  void overflowed(ConnectionId c);

  // SIGTERM: players are told, then every connection closes; `drained` runs
  // once the last one has. A client that has not answered the close within
  // kCloseWait is cut off, so the stop never waits on a client.
  void shut_down(std::function<void()> drained = {});
  static constexpr std::chrono::milliseconds kCloseWait{2000};
  ZoneMetrics zone_metrics() const { return zone_.metrics(); }
  const HubFigures& figures() const { return figures_; }
  Zone& zone() { return zone_; }

 private:
  struct Peer {
    std::shared_ptr<Connection> session;
    std::string address;  // the client's, for the log
    bool logged_in = false;
    bool login_pending = false;
    bool leaving = false;  // logged out: the close is deliberate
    // Requests sent right behind the login wait for its answer, in order.
    std::vector<protocol::Message> held;
  };
  static constexpr std::size_t kMaxHeld = 32;

  void route(ConnectionId c, Peer& conn, const protocol::Message& request);
  void start_login(ConnectionId c, Peer& conn, const protocol::Message& request);
  void finish_login(ConnectionId c, std::string name, std::string zone, identity::VerifyResult result);
  void admit(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone);
  void logout(ConnectionId c, Peer& conn);
  void release_held(ConnectionId c);
  void say_goodbye(Peer& conn);
  void cut_off_the_rest();
  void drain_done();
  void deliver(Outgoings out);
  void deliver_now(const Outgoings& out);
  void send(ConnectionId c, const protocol::Message& message);
  void send_frame(ConnectionId c, const OutFrame& frame, const protocol::Message& message);
  void schedule_tick();
  void on_tick();
  void let_in(ConnectionId c, const std::string& address);
  void trim_memory();
  void schedule_login_deadline();
  void on_login_deadline();
  Connection::Farewell farewell() const {
    return shutting_down_ ? Connection::Farewell::service_restart : Connection::Farewell::normal;
  }
  void note_refusal(ConnectionId c, std::string_view request, std::string_view code);
  void request_error(ConnectionId c, std::string_view request, std::string_view code, std::string_view reason);

  boost::asio::io_context& io_;
  Zone& zone_;
  LoginVerifier& verifier_;
  EdgeLimits limits_;
  std::unordered_map<ConnectionId, Peer> connections_;
  ConnectionId next_id_ = 1;
  boost::asio::steady_timer tick_timer_;
  std::optional<TimeMs> tick_at_;
  boost::asio::steady_timer trim_timer_;
  LoginGate gate_;
  boost::asio::steady_timer login_timer_;
  std::optional<Clock::time_point> login_timer_at_;
  boost::asio::steady_timer close_timer_;
  bool cut_off_ = false;  // the stop's wait for closes is over
  HubFigures figures_;
  std::string encoded_;  // the event being delivered, encoded
  Clock::time_point started_ = Clock::now();
  bool shutting_down_ = false;
  bool hand_over_ = false;  // games live on elsewhere: a stop forgets them
  std::function<void()> drained_;
  std::function<void(const identity::VerifiedIdentity&)> on_login_;
  HubHooks* hooks_ = nullptr;
  HubRelay* relay_ = nullptr;
};

}  // namespace velmora::server::game
