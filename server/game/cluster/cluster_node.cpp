#include "server/game/cluster/cluster_node.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace velmora::server::game {

using Outcome = GameStore::Outcome;

namespace {

constexpr const char* kLogins = "escoba:logins";

// The node named by a lease ("NODE:EPOCH"), or "" when it is free.
std::string holder_of(const RedisReply& lease) {
  return lease.type == RedisReply::Type::text ? lease.text.substr(0, lease.text.rfind(':')) : "";
}

}  // namespace

ClusterNode::ClusterNode(boost::asio::io_context& io, RedisConnection& redis, RedisConnection& logins, GameHub& hub,
                         const Zone& zone, const ClusterSettings& settings, TimeMs clock_shift)
    : io_(io),
      redis_(redis),
      logins_(logins),
      hub_(hub),
      zone_(zone),
      settings_(settings),
      store_(redis, settings.node_id, settings.lease_ms, clock_shift),
      renewal_(io),
      stop_deadline_(io) {}

void ClusterNode::start() {
  redis_.on_change([this](bool up) {
    if (up) write_backlogs();
  });
  logins_.subscribe(kLogins, [this](const std::string& m) { logged_in_elsewhere(m); });
  logins_.start();
  arm_renewal();
}

// Events wait behind the writes of their own call and of every call before.
void ClusterNode::pass(GameWrites writes, Outgoings out, std::function<void(Outgoings)> deliver) {
  if (writes.empty() && batches_.empty()) return deliver(std::move(out));
  auto batch = std::make_shared<Batch>();
  batch->out = std::move(out);
  batch->deliver = std::move(deliver);
  batches_.push_back(batch);
  for (GameWrite& w : writes) write(std::move(w), batch);
  flush();
}

void ClusterNode::write(GameWrite w, const std::shared_ptr<Batch>& batch) {
  const std::string game = w.game_id;
  if (w.start) owned_[game] = Owned{1, *w.start, {}, {}, false, std::nullopt};
  auto it = owned_.find(game);
  if (it == owned_.end()) return;  // dropped here already
  Owned& owned = it->second;
  GameStore::Entries added = store_.entries(w);
  const Step step{w.start.has_value(), w.kind == GameWrite::Kind::end, static_cast<std::int64_t>(owned.record.size()),
                  static_cast<std::int64_t>(added.size())};
  owned.record.insert(owned.record.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  // Behind an unwritten backlog, a write waits its turn so the record keeps its order.
  if (!owned.backlog.empty() || !redis_.up()) {
    owned.backlog.push_back(step);
    return;
  }
  ++batch->waiting;
  send(game, step, [this, game, step, batch](Outcome o) {
    --batch->waiting;
    batch->fenced |= o == Outcome::fenced;
    written(game, step, o);
    flush();
  });
}

void ClusterNode::send(const std::string& game, const Step& step, GameStore::Then then) {
  auto it = owned_.find(game);
  if (it == owned_.end()) return then(Outcome::fenced);
  const Owned& owned = it->second;
  const auto first = owned.record.begin() + step.at;
  const GameStore::Entries entries(first, first + step.count);
  auto answered = [this, game, step, then = std::move(then)](Outcome o, std::int64_t length) {
    if (o == Outcome::hole) return mend(game, step, length, then);
    then(o);
  };
  if (step.starts)
    store_.begin(game, owned.start, entries, std::move(answered));
  else if (step.ends)
    store_.end(game, owned.epoch, owned.start, step.at, entries, std::move(answered));
  else
    store_.append(game, owned.epoch, step.at, entries, std::move(answered));
}

// The record is shorter than what this node wrote and Redis acknowledged:
// Redis lost writes (a power loss). The missing entries go again with this one.
void ClusterNode::mend(const std::string& game, const Step& step, std::int64_t length, GameStore::Then then) {
  if (!owned_.contains(game) || length < 0 || length >= step.at) return then(Outcome::fenced);
  spdlog::warn("game {}: its record holds {} entries where {} were written; Redis lost acknowledged writes, "
               "and this node writes them again",
               game, length, step.at);
  send(game, Step{false, step.ends, length, step.at + step.count - length}, std::move(then));
}

void ClusterNode::written(const std::string& game, const Step& step, Outcome o) {
  auto it = owned_.find(game);
  if (it == owned_.end()) return;
  if (o == Outcome::fenced) return lost(game);
  // Redis away: the game goes on, and its record catches up when Redis is back.
  if (o == Outcome::unavailable) return it->second.backlog.push_back(step);
  if (step.ends) owned_.erase(it);
}

void ClusterNode::flush() {
  while (!batches_.empty() && batches_.front()->waiting == 0) {
    auto batch = batches_.front();
    batches_.pop_front();
    // A step that is not on record is never shown.
    if (!batch->fenced) batch->deliver(std::move(batch->out));
  }
}

// Another node owns the game now: it is dropped here without a word.
void ClusterNode::lost(const std::string& game) {
  if (owned_.erase(game) == 0) return;
  spdlog::warn("game {}: the lease was taken by another node; dropping it here", game);
  hub_.apply([&game](Zone& zone, TimeMs now) { return zone.forget_game(game, now); });
}

void ClusterNode::write_backlogs() {
  for (auto& [game, owned] : owned_) {
    if (owned.backlog.empty() || owned.writing_backlog) continue;
    owned.writing_backlog = true;
    std::deque<Step> due;
    due.swap(owned.backlog);
    for (const Step& step : due)
      send(game, step, [this, game = game, step](Outcome o) {
        if (auto it = owned_.find(game); it != owned_.end()) it->second.writing_backlog = false;
        written(game, step, o);
      });
  }
}

void ClusterNode::arm_renewal() {
  renewal_.expires_after(std::chrono::milliseconds(std::max<TimeMs>(settings_.lease_ms / 3, 10)));
  renewal_.async_wait([this](boost::system::error_code ec) {
    if (ec || stopping_) return;
    renew_all();
    arm_renewal();
  });
}

void ClusterNode::renew_all() {
  if (!redis_.up()) return;
  for (const auto& [game, owned] : owned_)
    store_.renew(game, owned.epoch, [this, game = game](Outcome o) {
      if (o == Outcome::fenced) lost(game);
    });
}

void ClusterNode::before_login(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone,
                               std::function<void()> go_on) {
  if (zone_.game_of(who) || !redis_.up() || stopping_) {
    announce(who, settings_.node_id);
    return go_on();
  }
  store_.game_of(who, [this, login = Login{c, who, zone, std::move(go_on)}](std::optional<std::string> game) mutable {
    if (!game || owned_.contains(*game) || !relay_) {
      return take_here(game, std::move(login));
    }
    find_owner(*game, std::move(login));
  });
}

// Every node hears of a login: one that has the identity connected ends
// that connection, as one node does for a second login. It names the node
// that holds the player now, which ignores it.
void ClusterNode::announce(const identity::VerifiedIdentity& who, const std::string& at) {
  if (redis_.up()) redis_.command({"PUBLISH", kLogins, at + '\n' + who.issuer + '\n' + who.subject}, [](const RedisReply&) {});
}

// A node other than this one, alive, and this one not stopping: a login
// may go there.
bool ClusterNode::live_elsewhere(const std::string& owner) const {
  return !owner.empty() && owner != settings_.node_id && relay_->alive(owner) && !stopping_;
}

// A game whose owner is alive is played on there: the login goes to it.
// Otherwise this node takes the game over once its lease is free.
void ClusterNode::find_owner(const std::string& game, Login login) {
  const std::string key = lease_key(game);
  redis_.command({"GET", key}, [this, game, key, login = std::move(login)](const RedisReply& r) mutable {
    const std::string owner = holder_of(r);
    if (!live_elsewhere(owner)) {
      return take_here(game, std::move(login));
    }
    // An owner renews a third of a lease before it runs out; one whose lease
    // is half gone has missed a renewal and is likely dead. Sending the
    // player there would only wait a lease for a silent node.
    redis_.command({"PTTL", key}, [this, game, owner, login = std::move(login)](const RedisReply& ttl) mutable {
      if (ttl.type == RedisReply::Type::integer && ttl.integer < settings_.lease_ms / 2) {
        return take_here(game, std::move(login));
      }
      log_in_at_owner(game, owner, std::move(login));
    });
  });
}

void ClusterNode::log_in_at_owner(const std::string& game, const std::string& owner, Login login) {
  announce(login.who, owner);
  const ConnectionId c = login.c;
  const identity::VerifiedIdentity who = login.who;
  const std::string zone = login.zone;
  relay_->log_in_at(c, who, zone, owner, [this, game, login = std::move(login)]() mutable {
    take_here(game, std::move(login));
  });
}

// The player stays on this node: every node hears so, and its game, if any,
// is taken over here once its lease is free.
void ClusterNode::take_here(const std::optional<std::string>& game, Login login) {
  announce(login.who, settings_.node_id);
  take_for(game, std::move(login));
}

void ClusterNode::take_for(const std::optional<std::string>& game, Login login) {
  if (!game || owned_.contains(*game)) return login.go_on();
  if (auto waiting = taking_.find(*game); waiting != taking_.end()) return waiting->second.push_back(std::move(login));
  taking_[*game].push_back(std::move(login));
  take(*game, 0);
}

// A lease still held may be a dead owner's, running out: the login waits for
// it, up to twice a lease, then goes on without the game.
void ClusterNode::take(const std::string& game, TimeMs waited) {
  store_.take(game, [this, game, waited](std::optional<std::int64_t> epoch, std::optional<GameOnRecord> record,
                                         GameStore::Entries entries) {
    if (epoch && *epoch < 0 && waited < 2 * settings_.lease_ms && !stopping_)
      return wait_for_lease(game, waited, -*epoch);
    if (epoch && *epoch > 0 && record && !record->ended) taken(game, *epoch, *record, std::move(entries));
    else if (epoch && *epoch > 0) store_.release(game, *epoch, [](Outcome) {});
    auto waiting = std::move(taking_[game]);
    taking_.erase(game);
    for (auto& login : waiting) login.go_on();
  });
}

// A lease with more than half its time left was taken or renewed lately:
// most often the game's other player logged in on another node at the same
// moment and that node took the game. Waiting here would outlast it, so the
// logins go on there.
void ClusterNode::wait_for_lease(const std::string& game, TimeMs waited, TimeMs left) {
  const auto& waiting = taking_[game];
  const bool all_followed = std::all_of(waiting.begin(), waiting.end(), [](const Login& l) { return l.followed; });
  if (left < settings_.lease_ms / 2 || !relay_ || all_followed) return take_after(game, waited, left);
  redis_.command({"GET", lease_key(game)}, [this, game, waited, left](const RedisReply& r) {
    const std::string owner = holder_of(r);
    if (!live_elsewhere(owner))
      return take_after(game, waited, left);
    follow(game, owner, waited, left);
  });
}

void ClusterNode::take_after(const std::string& game, TimeMs waited, TimeMs left) {
  const TimeMs pause = std::min<TimeMs>(left + 10, settings_.lease_ms);
  auto timer = std::make_shared<boost::asio::steady_timer>(io_, std::chrono::milliseconds(pause));
  timer->async_wait([this, game, waited, pause, timer](boost::system::error_code) { take(game, waited + pause); });
}

// Each login that has not followed an owner yet goes to `owner`; one that
// did (that owner never took it) waits for the lease here.
void ClusterNode::follow(const std::string& game, const std::string& owner, TimeMs waited, TimeMs left) {
  auto waiting = std::move(taking_[game]);
  taking_.erase(game);
  std::vector<Login> staying;
  for (Login& login : waiting) {
    if (login.followed) {
      staying.push_back(std::move(login));
      continue;
    }
    spdlog::info("game {}: node {} took it meanwhile; a login waiting here goes on there", game, owner);
    login.followed = true;
    log_in_at_owner(game, owner, std::move(login));
  }
  if (staying.empty()) return;
  taking_[game] = std::move(staying);
  take_after(game, waited, left);
}

void ClusterNode::taken(const std::string& game, std::int64_t epoch, const GameOnRecord& record,
                        GameStore::Entries entries) {
  spdlog::info("game {}: taken over at epoch {}", game, epoch);
  owned_[game] = Owned{epoch, record.start, std::move(entries), {}, false, std::chrono::steady_clock::now()};
  hub_.apply([&record](Zone& zone, TimeMs now) { return zone.adopt(record, now); });
}

// The same identity logged in on another node: its connection here ends;
// a game it sits at here is handed to that node, which is waiting for it.
void ClusterNode::logged_in_elsewhere(const std::string& message) {
  const auto first = message.find('\n'), second = message.find('\n', first + 1);
  if (first == std::string::npos || second == std::string::npos || message.substr(0, first) == settings_.node_id) return;
  identity::VerifiedIdentity who;
  who.issuer = message.substr(first + 1, second - first - 1);
  who.subject = message.substr(second + 1);
  if (auto game = zone_.game_of(who); game && owned_.contains(*game)) {
    // Taken here less than a lease ago: that login was judging the owner
    // before this node, and once it finds this node's lease it comes here.
    if (just_taken(owned_.at(*game))) return;
    const std::int64_t epoch = owned_.at(*game).epoch;
    owned_.erase(*game);
    hub_.apply([&game](Zone& zone, TimeMs now) { return zone.forget_game(*game, now); });
    store_.release(*game, epoch, [](Outcome) {});
    return;
  }
  hub_.apply([&who](Zone& zone, TimeMs now) { return zone.replaced_elsewhere(who, now); });
}

bool ClusterNode::just_taken(const Owned& owned) const {
  return owned.taken_at &&
         std::chrono::steady_clock::now() - *owned.taken_at < std::chrono::milliseconds(settings_.lease_ms);
}

void ClusterNode::stop(std::function<void()> done) {
  stopping_ = true;
  renewal_.cancel();
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  auto finish = [once] {
    if (auto f = std::exchange(*once, nullptr)) f();
  };
  spdlog::info("stopping: releasing the leases of {} games", owned_.size());
  if (owned_.empty() || !redis_.up()) return finish();
  auto left = std::make_shared<std::size_t>(owned_.size());
  // On the same connection as the writes before them: a release lands after them.
  for (const auto& [game, owned] : owned_)
    store_.release(game, owned.epoch, [left, finish](Outcome) {
      if (--*left == 0) finish();
    });
  // A Redis that stalls, or a reply that never comes, must not hold the stop.
  stop_deadline_.expires_after(kReleaseWait);
  stop_deadline_.async_wait([this, left, finish](boost::system::error_code ec) {
    if (ec || *left == 0) return;
    spdlog::warn("stopping: Redis did not answer {} lease release(s) in {} ms; those leases run out within {} ms",
                 *left, kReleaseWait.count(), settings_.lease_ms);
    finish();
  });
}

}  // namespace velmora::server::game
