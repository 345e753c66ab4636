/*
 * Serves rendered lists while their kind's generation number stands still, and renders again once
 * it has moved. A change only bumps the number; the work waits for the next request.
 */
#include "server/scores/core/ranking_cache.h"

namespace velmora::scores {

void RankingCache::changed(GameKind kind) {
  generations_[kind_index(kind)] = ++counter_;
}

void RankingCache::changed_all() {
  for (GameKind kind : kGameKinds) changed(kind);
}

std::size_t RankingCache::slot(std::optional<AccountKind> account) {
  if (!account) return 0;
  return *account == AccountKind::google ? 1 : 2;
}

StoreResult<CachedList> RankingCache::list(GameKind kind, std::optional<AccountKind> account) {
  Entry& entry = entries_[kind_index(kind)][slot(account)];
  // Read before the query: a change that lands during it renders again next time.
  const std::uint64_t generation = generations_[kind_index(kind)];
  // Held through query and rendering, so requests for the same list wait while other lists go on.
  std::lock_guard lock(entry.mutex);
  if (entry.list && entry.generation == generation) return CachedList{entry.list, generation};
  auto rows = store_.ranking(kind, account);
  // Leaves the entry as it was, so the next request tries the store again.
  if (auto* error = std::get_if<StoreError>(&rows)) return *error;
  const ListFormat format = account ? ListFormat::record : ListFormat::full;
  entry.list = std::make_shared<const RenderedList>(std::get<0>(rows), format, keys_);
  entry.generation = generation;
  return CachedList{entry.list, generation};
}

}  // namespace velmora::scores
