#pragma once
// Carries players between the nodes of a cluster. A player's socket stays
// on the node it connected to (its home); its user may be held by the zone
// of another node (the host): the one that plays the room it joined, where
// the friend it invites is, or that owns its running game. The home node
// passes the player's requests, its end and its heartbeat trouble to the
// host, and the host's events come back, over Redis: each node listens on
// its own channel, escoba:node:ID. Every message is the sender's id on the
// first line, then one item a line (docs/cluster.md lists them). A host
// that does not acknowledge in a lease's time is not waited for; a peer
// node that died takes its side of every carried player with it. Only the
// io thread touches it.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/game/cluster/redis_connection.h"
#include "server/game/cluster/remote_connection.h"
#include "server/game/net/game_hub.h"

namespace velmora::server::game {

class NodeRelay final : public HubRelay {
 public:
  using Alive = std::function<bool(const std::string& node)>;
  // `mailbox` is a connection of its own, subscribed to this node's channel.
  NodeRelay(boost::asio::io_context& io, RedisConnection& redis, RedisConnection& mailbox, GameHub& hub,
            std::string node_id, TimeMs lease_ms, Alive alive);

  void start();
  // Heard of lately, in the lobby's counts or by a message of its own.
  bool alive(const std::string& node) const;
  // The zone sent its user away to `move.to`.
  void send_away(UserMove move);
  // A login on `c` whose game `owner` holds goes on there; `fallback` runs
  // when the owner does not answer in time.
  void log_in_at(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone,
                 const std::string& owner, std::function<void()> fallback);

  bool carry_request(ConnectionId c, const protocol::Message& request) override;
  bool carry_frame(ConnectionId c, std::string_view frame) override;
  bool carry_close(ConnectionId c, bool deliberate) override;
  bool carry_heartbeat(ConnectionId c, bool missed) override;

  std::size_t carried() const { return carried_.size(); }
  std::size_t hosted() const { return hosted_.size(); }

 private:
  // A player of this node held elsewhere.
  struct Carried {
    std::string host;
    bool acknowledged = false;
    TimeMs asked_at = 0;                 // wall clock
    std::optional<UserMove> move;        // to bring it back if the host stays silent
    std::function<void()> fallback;      // a login's, likewise
  };
  // A player of another node held here, by this hub's connection id.
  struct Hosted {
    std::shared_ptr<RemoteConnection> session;
  };

  void heard(const std::string& message);
  void heard_item(const std::string& from, std::string_view item);
  void to_host(std::string_view kind, const RemoteConnection::Home& home, std::string_view rest);
  void adopt(const RemoteConnection::Home& home, std::string_view kind, std::string_view rest);
  void arrive(const RemoteConnection::Home& home, std::string_view rest);
  void from_host(const std::string& from, char kind, ConnectionId c, std::string_view rest);
  // One item for `node`: the words joined.
  void put(const std::string& node, std::initializer_list<std::string_view> words);
  void flush();
  void watch();
  void give_up(ConnectionId c);
  void send_home(const RemoteConnection::Home& home, const Frame& frame);
  void close_home(const RemoteConnection::Home& home, Connection::Farewell farewell);
  std::optional<ConnectionId> hosted_for(const RemoteConnection::Home& home) const;
  std::string key(const RemoteConnection::Home& home) const;

  boost::asio::io_context& io_;
  RedisConnection& redis_;
  RedisConnection& mailbox_;
  GameHub& hub_;
  std::string node_id_;
  TimeMs lease_ms_;
  Alive alive_;
  boost::asio::steady_timer watch_timer_;
  std::unordered_map<ConnectionId, Carried> carried_;
  std::unordered_map<ConnectionId, Hosted> hosted_;
  std::unordered_map<std::string, ConnectionId> by_home_;  // "NODE/CONNECTION" to the hosted id
  // Players that went on from here to another node, with when: what their
  // home still sends here follows them.
  std::unordered_map<std::string, std::pair<std::string, TimeMs>> moved_on_;
  std::map<std::string, std::string> outbox_;  // by node, this turn's items
  std::map<std::string, std::string> unsent_;  // by node, items nobody took yet, in order
  std::unordered_map<std::string, TimeMs> heard_from_;  // by node, when its last message came
  bool flush_posted_ = false;
  std::optional<TimeMs> up_since_;  // since when Redis answers
};

}  // namespace velmora::server::game
