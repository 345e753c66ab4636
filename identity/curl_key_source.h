#pragma once
// An issuer's keys from the network, as OpenID Connect discovery finds them:
// ISSUER/.well-known/openid-configuration names the `jwks_uri`, which is
// fetched in turn. HTTPS only, except plain HTTP to a loopback host (the
// development provider); no redirects; a short time-out and a size cap.

#include <chrono>
#include <cstddef>
#include <string>

#include "identity/key_source.h"

namespace velmora::identity {

struct FetchLimits {
  std::chrono::milliseconds timeout{5000};
  std::size_t max_bytes = 512 * 1024;
};

class CurlKeySource : public KeySource {
 public:
  explicit CurlKeySource(FetchLimits limits = {});
  KeyFetch fetch(const std::string& issuer) override;

 private:
  KeyFetch get(const std::string& url) const;
  FetchLimits limits_;
};

// Whether a key or discovery address may be fetched: https, or http to
// 127.0.0.1, localhost or [::1].
bool fetchable_address(const std::string& url);

}  // namespace velmora::identity
