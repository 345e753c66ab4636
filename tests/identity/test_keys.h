/*
 * Lets a test act as the issuer without a network. The test creates a TestKey, passes jwks_of() to
 * publish() under an issuer's name and signs claims with the same key, whose kid leads the
 * verifier to the published entry. publish() and withdraw() may be called again later, to replace
 * or remove the document that the next fetch() finds.
 */
#pragma once
// Signing keys made for a test, their published JWKS, and a key source that
// serves those documents and counts the fetches.

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "identity/jwk.h"
#include "identity/key_source.h"
#include "identity/token_signer.h"

namespace velmora::testing {

// The constructor hands the raw key to a KeyHandle. key() lends the pointer, which must not be
// used after the TestKey is gone. public_jwk() and sign() use the same kid_, so a token and its
// published key match.
class TestKey {
 public:
  static TestKey rsa(std::string kid) { return TestKey(EVP_RSA_gen(2048), std::move(kid)); }
  static TestKey ec(std::string kid) { return TestKey(EVP_EC_gen("P-256"), std::move(kid)); }

  const std::string& kid() const { return kid_; }
  EVP_PKEY* key() const { return key_.get(); }

  nlohmann::json public_jwk() const {
    auto key = identity::public_jwk_of(key_.get());
    key["kid"] = kid_;
    key["use"] = "sig";
    return key;
  }

  std::string sign(const nlohmann::json& claims) const { return identity::sign_token(claims, key(), kid_).value(); }

 private:
  TestKey(EVP_PKEY* key, std::string kid) : key_(identity::hold_key(key)), kid_(std::move(kid)) {}
  identity::KeyHandle key_;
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
    // Counted before the lookup, so failed fetches are included. The counter is atomic because
    // tests read it without the mutex.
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
