#pragma once
// Signing keys made for a test, their published JWKS, and a key source that
// serves those documents and counts the fetches.

#include <cjose/cjose.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "identity/key_source.h"
#include "identity/token_signer.h"

namespace velmora::testing {

class TestKey {
 public:
  static TestKey rsa(std::string kid) {
    static const uint8_t e[] = {0x01, 0x00, 0x01};
    return TestKey(cjose_jwk_create_RSA_random(2048, e, sizeof e, nullptr), std::move(kid));
  }
  static TestKey ec(std::string kid) { return TestKey(cjose_jwk_create_EC_random(CJOSE_JWK_EC_P_256, nullptr), std::move(kid)); }

  const std::string& kid() const { return kid_; }
  cjose_jwk_t* jwk() const { return jwk_.get(); }

  nlohmann::json public_jwk() const {
    char* text = cjose_jwk_to_json(jwk_.get(), false, nullptr);
    auto key = nlohmann::json::parse(text);
    free(text);
    key["kid"] = kid_;
    key["use"] = "sig";
    return key;
  }

  std::string sign(const nlohmann::json& claims) const { return identity::sign_token(claims, jwk(), kid_).value(); }

 private:
  TestKey(cjose_jwk_t* jwk, std::string kid) : jwk_(jwk, [](cjose_jwk_t* k) { cjose_jwk_release(k); }), kid_(std::move(kid)) {}
  std::shared_ptr<cjose_jwk_t> jwk_;
  std::string kid_;
};

inline std::string jwks_of(const std::vector<const TestKey*>& keys) {
  nlohmann::json set{{"keys", nlohmann::json::array()}};
  for (const auto* key : keys) set["keys"].push_back(key->public_jwk());
  return set.dump();
}

// Serves a JWKS per issuer; an issuer without one fails to fetch.
class ScriptedKeySource : public identity::KeySource {
 public:
  void publish(const std::string& issuer, std::string jwks) {
    std::lock_guard lock(mutex_);
    documents_[issuer] = std::move(jwks);
  }
  void withdraw(const std::string& issuer) {
    std::lock_guard lock(mutex_);
    documents_.erase(issuer);
  }
  identity::KeyFetch fetch(const std::string& issuer) override {
    ++fetches;
    std::lock_guard lock(mutex_);
    auto found = documents_.find(issuer);
    if (found == documents_.end()) return identity::KeyFetchFailure{"issuer unreachable"};
    return found->second;
  }
  std::atomic<int> fetches{0};

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> documents_;
};

}  // namespace velmora::testing
