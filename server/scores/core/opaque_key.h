#pragma once
// The stand-in key under which a list shows every player but the one asking:
// a keyed hash (HMAC-SHA-256) of the account kind and key, stable for as long
// as the server's secret stays the same, so a client can tell rows apart
// without learning anyone's e-mail or Apple id.

#include <memory>
#include <string>

#include "server/scores/core/score_store.h"

struct evp_mac_st;
struct evp_mac_ctx_st;

namespace velmora::scores {

class OpaqueKeys {
 public:
  explicit OpaqueKeys(std::string secret);
  ~OpaqueKeys();
  OpaqueKeys(const OpaqueKeys&) = delete;
  OpaqueKeys& operator=(const OpaqueKeys&) = delete;

  // Hashes many keys with the secret set up once; one per thread.
  class Hasher {
   public:
    explicit Hasher(const OpaqueKeys& keys);
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;
    // "anon-" and 24 hex digits; never equal to an e-mail (no '@') or an Apple id.
    std::string of(const PlayerKey& player);

   private:
    evp_mac_ctx_st* context_ = nullptr;
  };

  // Thread-safe.
  std::string of(const PlayerKey& player) const { return Hasher(*this).of(player); }

 private:
  std::string secret_;
  evp_mac_st* mac_ = nullptr;
};

}  // namespace velmora::scores
