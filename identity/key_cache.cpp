/*
 * Keeps one entry of keys per issuer and decides when to fetch them again. keys_for finds the
 * entry, refetches if needs_fetch says so, and answers from whatever keys are then held, even when
 * they are old. Two levels of locks are used: mutex_ guards the map, and each entry's own mutex
 * guards its contents and is held during a fetch, so a slow issuer does not hold up the others.
 */
#include "identity/key_cache.h"

namespace velmora::identity {

KeyCache::KeyCache(KeySource& source, KeyCacheSettings settings) : source_(source), settings_(settings) {}

// The lock covers just the map lookup and is released before the caller takes the entry's mutex.
std::shared_ptr<KeyCache::Entry> KeyCache::entry(const std::string& issuer) {
  std::lock_guard lock(mutex_);
  auto& slot = entries_[issuer];
  if (!slot) slot = std::make_shared<Entry>();
  return slot;
}

// With a max age of 3600, keys fetched at 1000 are stale from 4600. With a minimum gap of 60, an
// attempt at 1000 blocks the next until 1060, whether the reason is age or an unknown kid.
bool KeyCache::needs_fetch(const Entry& entry, const std::string& kid, std::int64_t now) const {
  const bool stale = !entry.keys || now - entry.fetched_at >= settings_.max_age_seconds;
  const bool unknown_kid = entry.keys && !kid.empty() && !entry.keys->has(kid);
  if (!stale && !unknown_kid) return false;
  return !entry.last_attempt || now - *entry.last_attempt >= settings_.min_refetch_seconds;
}

void KeyCache::refetch(Entry& entry, const std::string& issuer, std::int64_t now) {
  // Recorded before the outcome is known, so failed attempts count towards the minimum gap as
  // well.
  entry.last_attempt = now;
  auto fetched = source_.fetch(issuer);
  if (auto* failure = std::get_if<KeyFetchFailure>(&fetched)) {
    entry.last_failure = failure->reason;
    return;
  }
  auto parsed = PublicKeySet::parse(std::get<std::string>(fetched));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    entry.last_failure = *error;
    return;
  }
  entry.keys = std::move(std::get<PublicKeySet>(parsed));
  entry.fetched_at = now;
  entry.last_failure.clear();
}

std::variant<std::vector<PublicKey>, std::string> KeyCache::keys_for(const std::string& issuer,
                                                                      const std::string& kid,
                                                                      const std::string& kty, std::int64_t now) {
  auto slot = entry(issuer);
  // One fetch at a time per issuer; the others wait for its result.
  std::lock_guard lock(slot->mutex);
  if (needs_fetch(*slot, kid, now)) refetch(*slot, issuer, now);
  if (!slot->keys) {
    return "no keys for " + issuer + (slot->last_failure.empty() ? "" : ": " + slot->last_failure);
  }
  auto found = slot->keys->candidates(kid, kty);
  if (found.empty()) return "no " + kty + " key" + (kid.empty() ? "" : " with kid " + kid) + " from " + issuer;
  return found;
}

}  // namespace velmora::identity
