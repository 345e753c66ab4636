/*
 * Runs the blocking token verifier on a worker thread and posts its verdict to the event loop,
 * where it is dropped if this object has gone by then.
 */
#include "platform/signin/signature_check.h"

namespace velmora::platform {

VerifierSignatureCheck::VerifierSignatureCheck(EventLoop& loop, std::unique_ptr<identity::TokenVerifier> verifier,
                                               std::function<std::int64_t()> now_seconds)
    : loop_(loop), verifier_(std::move(verifier)), now_seconds_(std::move(now_seconds)) {}

VerifierSignatureCheck::~VerifierSignatureCheck() { *alive_ = false; }

void VerifierSignatureCheck::check(const std::string& id_token, SignatureVerdict verdict) {
  // Read on the calling thread, so the token is judged by the time of the request, however long it
  // queues, and the clock function is not called from the worker.
  const std::int64_t now = now_seconds_();
  worker_.run([this, id_token, now, verdict = std::move(verdict)] {
    const identity::VerifyResult result = verifier_->verify(id_token, now);
    std::optional<std::string> refusal;
    if (const auto* failure = std::get_if<identity::VerifyFailure>(&result)) refusal = failure->reason;
    loop_.post([alive = std::weak_ptr<bool>(alive_), verdict, refusal] {
      if (auto still = alive.lock(); still && *still) verdict(refusal);
    });
  });
}

}  // namespace velmora::platform
