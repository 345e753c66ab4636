#pragma once
// One POST of a finished game's report to the score server, and what its
// answer means for the outbox.

#include <string>

namespace velmora::server::game {

struct PostOutcome {
  enum class Kind {
    counted,          // 200: counted now
    already_counted,  // 200: the score server had this game already
    refused,          // 400 or 413: this report will never count
    failed,           // no answer, 5xx, or a refusal an operator can mend (401, 404...)
  };
  Kind kind = Kind::failed;
  std::string reason;  // for the log; never the credential
};

// Posts `form` to `url` with the service credential; waits at most
// `timeout_ms`.
PostOutcome post_result(const std::string& url, const std::string& credential, const std::string& form,
                        long timeout_ms);

}  // namespace velmora::server::game
