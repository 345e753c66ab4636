#pragma once
// The shared secret the game server presents when it reports an online
// result. Compared through fixed-length digests in constant time, so neither
// the content nor the length of the secret leaks through timing.

#include <string>
#include <string_view>

namespace velmora::scores {

class ServiceCredential {
 public:
  explicit ServiceCredential(std::string_view secret);
  bool configured() const { return configured_; }
  // `authorization` is the whole header: "Bearer <secret>".
  bool accepts(std::string_view authorization) const;

 private:
  bool configured_ = false;
  std::string digest_;
};

// The token of an "Authorization: Bearer <token>" header, or "" when absent.
std::string_view bearer_token(std::string_view authorization);

}  // namespace velmora::scores
