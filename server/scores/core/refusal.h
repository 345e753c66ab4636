#pragma once
// Answers that refuse a request or report a broken store. A refusal's reason
// is logged at debug level (the edge logs every refusal with its client); a
// broken store is an error line. Lines never name a token or a key.

#include <string_view>

#include "server/scores/core/http_exchange.h"
#include "server/scores/core/score_store.h"

namespace velmora::scores {

HttpResponse refuse(int status, std::string_view what, std::string_view reason);
HttpResponse store_failure(const StoreError& error);

}  // namespace velmora::scores
