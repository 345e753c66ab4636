#pragma once
// The lobby's directory of a cluster node: this node's own players as the
// single-node directory keeps them, and the group counts of every node,
// shared through Redis. Each node writes its counts with the time it wrote
// them to one hash (escoba:lobby:groups, a field per node) every
// half-second and reads the others'; a node's counts older than three
// seconds are dropped, so a node that died leaves no players behind in the
// counts. The zone reads the last counts it heard; nothing waits on Redis.

#include <array>
#include <map>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/game/cluster/redis_connection.h"
#include "server/game/core/local_lobby_directory.h"

namespace velmora::server::game {

class ClusterLobbyDirectory final : public LobbyDirectory {
 public:
  ClusterLobbyDirectory(boost::asio::io_context& io, RedisConnection& redis, std::string node_id);

  void start();
  // This node's counts leave the hash (a stop); best effort.
  void leave();

  void set_online(std::string_view name, bool online) override { local_.set_online(name, online); }
  bool online(std::string_view name) const override { return local_.online(name); }
  void set_playing(std::string_view name, bool playing) override { local_.set_playing(name, playing); }
  bool playing(std::string_view name) const override { return local_.playing(name); }
  void enter_group(int group, std::string_view name) override { local_.enter_group(group, name); }
  void leave_group(int group, std::string_view name) override { local_.leave_group(group, name); }
  // This node's count and the other nodes' last heard.
  std::int64_t group_size(int group) const override;

 private:
  void tick();
  void heard(const RedisReply& all);

  RedisConnection& redis_;
  std::string node_id_;
  boost::asio::steady_timer timer_;
  LocalLobbyDirectory local_;
  std::array<std::int64_t, 3> others_{};  // index 1 and 2
  bool leaving_ = false;
};

}  // namespace velmora::server::game
