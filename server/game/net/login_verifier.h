#pragma once
// Runs ID-token checks on a small pool of worker threads, because a check may
// wait on fetching an issuer's keys and the io thread must never wait. The
// answer comes back through `done`, called on a worker: the caller posts it
// to its own thread. A bounded count of waiting checks keeps a login storm
// from queueing without end.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include <boost/asio/thread_pool.hpp>

#include "identity/token_verifier.h"

namespace velmora::server::game {

class LoginVerifier {
 public:
  using Done = std::function<void(identity::VerifyResult)>;
  LoginVerifier(identity::TokenVerifier& verifier, int threads, std::size_t max_pending);
  ~LoginVerifier();

  // False (and `done` never called) when too many checks wait already.
  bool verify(std::string token, std::int64_t now_seconds, Done done);

 private:
  identity::TokenVerifier& verifier_;
  boost::asio::thread_pool pool_;
  std::size_t max_pending_;
  std::atomic<std::size_t> pending_{0};
};

}  // namespace velmora::server::game
