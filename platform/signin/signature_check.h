#pragma once
// The ID token's signature checked against its issuer's published keys by
// the shared verifier (the one our servers use), off the event loop, since
// fetching the keys may block. The answer reaches the loop as the reason for
// a refusal, or none when the token is good.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "identity/token_verifier.h"
#include "platform/loop/event_loop.h"
#include "platform/services/serial_worker.h"

namespace velmora::platform {

using SignatureVerdict = std::function<void(const std::optional<std::string>& refusal)>;
using SignatureCheck = std::function<void(const std::string& id_token, SignatureVerdict verdict)>;

class VerifierSignatureCheck {
 public:
  VerifierSignatureCheck(EventLoop& loop, std::unique_ptr<identity::TokenVerifier> verifier,
                         std::function<std::int64_t()> now_seconds);
  ~VerifierSignatureCheck();

  void check(const std::string& id_token, SignatureVerdict verdict);
  SignatureCheck as_check() {
    return [this](const std::string& t, SignatureVerdict v) { check(t, std::move(v)); };
  }

 private:
  EventLoop& loop_;
  std::unique_ptr<identity::TokenVerifier> verifier_;
  std::function<std::int64_t()> now_seconds_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SerialWorker worker_;  // last: it goes first, waiting for the check under way
};

}  // namespace velmora::platform
