#pragma once
// The trusted issuers' keys, fetched on first need and kept. A key set is
// fetched again once it is older than the max age, and early when a token
// names a kid it lacks (the issuer rotated its keys) — but never more than
// once per min_refetch_seconds for one issuer, so a flood of tokens with
// made-up kids cannot hammer the issuer. A failed fetch keeps the old keys.
// Thread-safe.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "identity/key_source.h"
#include "identity/public_key_set.h"
#include "identity/verifier_settings.h"

namespace velmora::identity {

class KeyCache {
 public:
  KeyCache(KeySource& source, KeyCacheSettings settings);

  // The keys that may check a token's signature, or why there are none.
  std::variant<std::vector<PublicKey>, std::string> keys_for(const std::string& issuer, const std::string& kid,
                                                              const std::string& kty, std::int64_t now);

 private:
  struct Entry {
    std::mutex mutex;
    std::optional<PublicKeySet> keys;
    std::int64_t fetched_at = 0;
    std::optional<std::int64_t> last_attempt;
    std::string last_failure;
  };
  std::shared_ptr<Entry> entry(const std::string& issuer);
  bool needs_fetch(const Entry& entry, const std::string& kid, std::int64_t now) const;
  void refetch(Entry& entry, const std::string& issuer, std::int64_t now);

  KeySource& source_;
  KeyCacheSettings settings_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Entry>> entries_;
};

}  // namespace velmora::identity
