/*
 * Keeps each player's place per kind in memory, so a standing is worked out without asking the
 * store. Each kind has two views that must change together: the players' counts by key, and for
 * each number of wins the sorted stamps of those who hold it. load replaces everything, record and
 * forget adjust one player, and standings reads; writers hold the lock alone, readers share it.
 */
#include "server/scores/core/standing_index.h"

#include <algorithm>
#include <mutex>

namespace velmora::scores {
namespace {

std::string index_key(const PlayerKey& player) {
  return (player.account == AccountKind::apple ? "a:" : "g:") + player.key;
}

}  // namespace

void StandingIndex::KindIndex::remove(const Count& count) {
  const auto bucket = stamps.find(count.wins);
  if (bucket == stamps.end()) return;
  auto& list = bucket->second;
  const auto at = std::lower_bound(list.begin(), list.end(), count.reached);
  if (at != list.end() && *at == count.reached) list.erase(at);
  // An emptied bucket goes, so place_of does not walk win counts nobody holds.
  if (list.empty()) stamps.erase(bucket);
}

void StandingIndex::KindIndex::insert(const Count& count) {
  auto& list = stamps[count.wins];
  // New stamps are the newest, so this is nearly always the end.
  list.insert(std::upper_bound(list.begin(), list.end(), count.reached), count.reached);
}

// Counts who is ahead: players with more wins, then those who reached the same count earlier. This
// needs `stamps` to run from most wins to fewest. With 7 wins stamped {10} and 5 wins stamped {12,
// 20, 31}, the count 5 at 20 has 1 + 1 ahead and takes place 3.
std::int64_t StandingIndex::KindIndex::place_of(const Count& count) const {
  std::int64_t ahead = 0;
  for (const auto& [wins, list] : stamps) {
    if (wins > count.wins) {
      ahead += static_cast<std::int64_t>(list.size());
      continue;
    }
    if (wins == count.wins) {
      ahead += std::lower_bound(list.begin(), list.end(), count.reached) - list.begin();
    }
    break;
  }
  return ahead + 1;
}

void StandingIndex::load(const std::vector<StampedWin>& wins) {
  std::array<KindIndex, kGameKindCount> fresh;
  for (const StampedWin& win : wins) {
    KindIndex& kind = fresh[kind_index(win.kind)];
    kind.players[index_key(win.player)] = {win.wins, win.reached};
    kind.stamps[win.wins].push_back(win.reached);
  }
  // The store hands over its counts in no order, yet remove and place_of use binary search on
  // these lists.
  for (KindIndex& kind : fresh) {
    for (auto& [wins, list] : kind.stamps) std::sort(list.begin(), list.end());
  }
  // The new index is built outside the lock, so readers wait just for the exchange.
  std::unique_lock lock(mutex_);
  kinds_ = std::move(fresh);
}

void StandingIndex::record(const PlayerKey& player, GameKind kind, std::int64_t wins,
                           std::int64_t reached) {
  std::unique_lock lock(mutex_);
  KindIndex& index = kinds_[kind_index(kind)];
  auto [entry, fresh] = index.players.try_emplace(index_key(player), Count{wins, reached});
  if (!fresh) {
    // The stamp decides, not the arrival: a notice that comes late or twice changes nothing.
    if (entry->second.reached >= reached) return;
    index.remove(entry->second);
    entry->second = {wins, reached};
  }
  index.insert(entry->second);
}

void StandingIndex::forget(const PlayerKey& player) {
  const std::string key = index_key(player);
  std::unique_lock lock(mutex_);
  for (KindIndex& index : kinds_) {
    const auto entry = index.players.find(key);
    if (entry == index.players.end()) continue;
    index.remove(entry->second);
    index.players.erase(entry);
  }
}

Standings StandingIndex::standings(const PlayerKey& player) const {
  const std::string key = index_key(player);
  Standings standings;
  std::shared_lock lock(mutex_);
  for (GameKind kind : kGameKinds) {
    const KindIndex& index = kinds_[kind_index(kind)];
    const auto entry = index.players.find(key);
    // A kind without a count stays empty in the result, which summary writes as "null".
    if (entry == index.players.end()) continue;
    standings[kind_index(kind)] = Standing{entry->second.wins, index.place_of(entry->second)};
  }
  return standings;
}

}  // namespace velmora::scores
