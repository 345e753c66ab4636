#pragma once
// The rendered lists kept in memory: the full list of each kind and its
// record list per account kind. A list is rendered at most once per change
// of its kind; requests in between share it. Changes come from this
// process's writes and, on PostgreSQL, from every process's notifications.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "server/scores/core/opaque_key.h"
#include "server/scores/core/rendered_list.h"
#include "server/scores/core/score_store.h"

namespace velmora::scores {

struct CachedList {
  std::shared_ptr<const RenderedList> list;
  std::uint64_t generation = 0;
};

class RankingCache {
 public:
  RankingCache(ScoreStore& store, const OpaqueKeys& keys) : store_(store), keys_(keys) {}

  void changed(GameKind kind);
  void changed_all();
  // No account kind: the full list of both.
  StoreResult<CachedList> list(GameKind kind, std::optional<AccountKind> account);

 private:
  struct Entry {
    std::mutex mutex;
    std::uint64_t generation = 0;  // 0: never rendered
    std::shared_ptr<const RenderedList> list;
  };
  static std::size_t slot(std::optional<AccountKind> account);

  ScoreStore& store_;
  const OpaqueKeys& keys_;
  std::atomic<std::uint64_t> counter_{1};
  std::array<std::atomic<std::uint64_t>, kGameKindCount> generations_{1, 1, 1, 1, 1};
  std::array<std::array<Entry, 3>, kGameKindCount> entries_;
};

}  // namespace velmora::scores
