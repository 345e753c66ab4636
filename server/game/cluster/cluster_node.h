#pragma once
// This process as one node of a cluster: it writes every step of its games
// to their records before the hub delivers it, keeps their leases alive,
// drops a game whose lease another node took (sending nothing for it),
// takes over a game whose owner is gone when one of its players logs in
// here, and hands every game over when it stops. Only the io thread
// touches it.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/game/core/cluster_settings.h"
#include "server/game/cluster/game_store.h"
#include "server/game/cluster/node_relay.h"
#include "server/game/cluster/redis_connection.h"
#include "server/game/net/game_hub.h"

namespace velmora::server::game {

class ClusterNode final : public HubHooks {
 public:
  // `logins` is a connection of its own, subscribed to the cluster's logins.
  ClusterNode(boost::asio::io_context& io, RedisConnection& redis, RedisConnection& logins, GameHub& hub,
              const Zone& zone, const ClusterSettings& settings, TimeMs clock_shift);

  void start();
  // Redis answers and the node is not stopping.
  bool ready() const { return redis_.up() && !stopping_; }
  // Releases every lease, behind the writes already sent, then runs `done`;
  // at most kReleaseWait later whatever Redis answered (an unanswered lease
  // runs out by itself).
  void stop(std::function<void()> done);
  static constexpr std::chrono::milliseconds kReleaseWait{1000};
  std::size_t games_owned() const { return owned_.size(); }

  void pass(GameWrites writes, Outgoings out, std::function<void(Outgoings)> deliver) override;
  void before_login(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone,
                    std::function<void()> go_on) override;
  // A login whose game another live node owns goes on there, through `relay`.
  void carry_logins(NodeRelay* relay) { relay_ = relay; }

 private:
  struct Batch {
    Outgoings out;
    int waiting = 0;
    bool fenced = false;  // a write was refused: this node lost the game
    std::function<void(Outgoings)> deliver;
  };
  // One write's entries: `count` of them from index `at` of the record.
  struct Step {
    bool starts = false, ends = false;
    std::int64_t at = 0, count = 0;
  };
  struct Owned {
    std::int64_t epoch = 1;
    GameStart start;
    // Every entry of the record as this node wrote or read it, so entries
    // that Redis lost can be written again.
    GameStore::Entries record;
    std::deque<Step> backlog;  // not yet on record: Redis was away
    bool writing_backlog = false;
    // When this node took the game over from its record, if it did.
    std::optional<std::chrono::steady_clock::time_point> taken_at;
  };

  void write(GameWrite w, const std::shared_ptr<Batch>& batch);
  void send(const std::string& game, const Step& step, GameStore::Then then);
  void mend(const std::string& game, const Step& step, std::int64_t length, GameStore::Then then);
  void written(const std::string& game, const Step& step, GameStore::Outcome o);
  void flush();
  void lost(const std::string& game);
  void write_backlogs();
  void arm_renewal();
  void renew_all();
  void announce(const identity::VerifiedIdentity& who, const std::string& at);
  // A login that looks for its running game's owner.
  struct Login {
    ConnectionId c = 0;
    identity::VerifiedIdentity who;
    std::string zone;
    std::function<void()> go_on;
    bool followed = false;  // sent once to a node that took the game while it waited here
  };
  bool live_elsewhere(const std::string& owner) const;
  void find_owner(const std::string& game, Login login);
  void log_in_at_owner(const std::string& game, const std::string& owner, Login login);
  void take_here(const std::optional<std::string>& game, Login login);
  void take_for(const std::optional<std::string>& game, Login login);
  void take(const std::string& game, TimeMs waited);
  void wait_for_lease(const std::string& game, TimeMs waited, TimeMs left);
  void take_after(const std::string& game, TimeMs waited, TimeMs left);
  void follow(const std::string& game, const std::string& owner, TimeMs waited, TimeMs left);
  void taken(const std::string& game, std::int64_t epoch, const GameOnRecord& record, GameStore::Entries entries);
  void logged_in_elsewhere(const std::string& message);
  bool just_taken(const Owned& owned) const;

  boost::asio::io_context& io_;
  RedisConnection& redis_;
  RedisConnection& logins_;
  GameHub& hub_;
  const Zone& zone_;
  ClusterSettings settings_;
  GameStore store_;
  boost::asio::steady_timer renewal_;
  boost::asio::steady_timer stop_deadline_;
  std::deque<std::shared_ptr<Batch>> batches_;
  std::map<std::string, Owned> owned_;
  // Logins waiting on a takeover in flight here, by game.
  std::map<std::string, std::vector<Login>> taking_;
  bool stopping_ = false;
  NodeRelay* relay_ = nullptr;
};

}  // namespace velmora::server::game
