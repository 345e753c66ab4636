#include "server/scores/core/refusal.h"

#include <spdlog/spdlog.h>

#include <string>

namespace velmora::scores {

HttpResponse refuse(int status, std::string_view what, std::string_view reason) {
  // The edge logs each refusal with the client, throttled; the reason is for debugging.
  spdlog::debug("refused {} {}: {}", status, what, reason);
  return plain_response(status, std::string(reason));
}

HttpResponse store_failure(const StoreError& error) {
  if (error.unavailable) {
    // Nothing half-done was kept: the client may send the same request again.
    spdlog::warn("store unavailable: {}", error.message);
    HttpResponse busy = plain_response(503, "store unavailable, try again");
    busy.retry_after_s = 1;
    return busy;
  }
  spdlog::error("store failed: {}", error.message);
  return plain_response(500, "store unavailable");
}

}  // namespace velmora::scores
