#pragma once
// The lobby's directory of a cluster node: this node's own players as the
// single-node directory keeps them, and what every other node shares
// through Redis (docs/cluster.md lists the keys and channels):
// - each node's group counts (escoba:lobby:groups) and, beside them, its
//   rooms with players, its group members and who is online and playing
//   there (escoba:lobby:nodes), written with the time every half-second;
//   a node not heard of for three seconds counts for nothing, so a node
//   that died leaves nobody and no room behind;
// - a change of this node's rooms or members, and group chat, published on
//   escoba:lobby at once, so the other nodes show it without waiting;
// - the claim of a public room by the node that plays it (escoba:room:NAME,
//   kept for a lease while the room has players there), so a room is only
//   ever played on one node.
// The zone reads the last it heard; nothing waits on Redis.

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/game/cluster/redis_connection.h"
#include "server/game/core/local_lobby_directory.h"
#include "server/game/core/zone.h"

namespace velmora::server::game {

class ClusterLobbyDirectory final : public LobbyDirectory {
 public:
  using Change = std::function<Outgoings(Zone&, TimeMs)>;
  // `lobby` is a connection of its own, subscribed to escoba:lobby.
  ClusterLobbyDirectory(boost::asio::io_context& io, RedisConnection& redis, RedisConnection& lobby,
                        std::string node_id, TimeMs lease_ms);

  // How answers and news reach the zone (through the hub), what the zone
  // shows, and who carries a player to another node.
  void connect(std::function<void(const Change&)> apply, std::function<GroupListing(int)> listing,
               std::function<void(UserMove)> send_away);
  void start();
  // This node's counts leave the hash (a stop); best effort.
  void leave();
  // Heard of within three seconds of the last time Redis answered.
  bool alive(const std::string& node) const;

  void set_online(std::string_view name, bool online) override;
  bool online(std::string_view name) const override;
  void set_playing(std::string_view name, bool playing) override;
  bool playing(std::string_view name) const override;
  void enter_group(int group, std::string_view name) override { local_.enter_group(group, name); }
  void leave_group(int group, std::string_view name) override { local_.leave_group(group, name); }
  // This node's count and the other nodes' last heard.
  std::int64_t group_size(int group) const override;
  std::optional<Place> room_place(std::string_view room, std::uint64_t ask) override;
  void room_free(std::string_view room) override;
  std::optional<Place> player_place(std::string_view name, std::uint64_t ask) override;
  void send_away(UserMove move) override { send_away_(std::move(move)); }
  void group_changed(int group) override;
  std::vector<GroupListing> group_elsewhere(int group) const override;
  void group_chat(int group, const protocol::Message& line) override;

 private:
  struct Node {
    std::int64_t at = 0;  // wall clock of its last counts
    std::array<std::int64_t, 3> counts{};
    std::array<GroupListing, 3> listings;
    std::set<std::string, std::less<>> online, playing;
  };

  void tick();
  void heard_counts(const RedisReply& all);
  void heard_nodes(const RedisReply& all);
  void heard(const std::string& message);
  void take_listings(Node& node, const protocol::Object& o);
  void publish_changes();
  std::string node_text() const;
  template <typename Test>
  bool any_alive(Test test) const;

  RedisConnection& redis_;
  RedisConnection& lobby_;
  std::string node_id_;
  TimeMs lease_ms_;
  boost::asio::io_context& io_;
  boost::asio::steady_timer timer_;
  LocalLobbyDirectory local_;
  std::map<std::string, Node, std::less<>> nodes_;  // the others
  std::int64_t heard_at_ = 0;                       // when Redis last answered the counts
  std::set<std::string, std::less<>> claimed_;      // rooms this node plays
  std::array<bool, 3> changed_{};
  bool publish_posted_ = false;
  bool leaving_ = false;
  std::function<void(const Change&)> apply_;
  std::function<GroupListing(int)> listing_;
  std::function<void(UserMove)> send_away_;
};

}  // namespace velmora::server::game
