#pragma once
// Answers that refuse a request or report a broken store, each with one log
// line. The line names the status and the reason, never a token or a key.

#include <string_view>

#include "server/scores/http_exchange.h"
#include "server/scores/score_store.h"

namespace velmora::scores {

HttpResponse refuse(int status, std::string_view what, std::string_view reason);
HttpResponse store_failure(const StoreError& error);

}  // namespace velmora::scores
