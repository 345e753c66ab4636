#pragma once
// The stand-in key under which a list shows every player but the one asking:
// a keyed hash of the account kind and key, stable for as long as the
// server's secret stays the same, so a client can tell rows apart without
// learning anyone's e-mail or Apple id.

#include <string>

#include "server/scores/score_store.h"

namespace velmora::scores {

class OpaqueKeys {
 public:
  explicit OpaqueKeys(std::string secret) : secret_(std::move(secret)) {}
  // "anon-" and 24 hex digits; never equal to an e-mail (no '@') or an Apple id.
  std::string of(const PlayerKey& player) const;

 private:
  std::string secret_;
};

}  // namespace velmora::scores
