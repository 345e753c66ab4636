#pragma once
// Every player's count and order stamp per kind, held in memory so a
// summary finds a place without counting rows: the place is the number of
// players with more wins, plus those with as many who reached it first
// (found by binary search among that count's sorted stamps), plus one.
// Loaded from the store at start and kept up by every committed change.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/scores/core/score_store.h"

namespace velmora::scores {

class StandingIndex {
 public:
  // Replaces everything held.
  void load(const std::vector<StampedWin>& wins);
  // A count the store just committed. A stamp older than the one held (a
  // slower request of the same player) changes nothing.
  void record(const PlayerKey& player, GameKind kind, std::int64_t wins, std::int64_t reached);
  void forget(const PlayerKey& player);
  Standings standings(const PlayerKey& player) const;

 private:
  struct Count {
    std::int64_t wins = 0;
    std::int64_t reached = 0;
  };
  struct KindIndex {
    std::unordered_map<std::string, Count> players;
    // Stamps of each count, ascending; counts from the most wins down.
    std::map<std::int64_t, std::vector<std::int64_t>, std::greater<>> stamps;
    void remove(const Count& count);
    void insert(const Count& count);
    std::int64_t place_of(const Count& count) const;
  };

  mutable std::shared_mutex mutex_;
  std::array<KindIndex, kGameKindCount> kinds_;
};

}  // namespace velmora::scores
