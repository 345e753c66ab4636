#pragma once
// The app's HTTP client: requests run off the event loop and their answers
// (or failures) arrive later on the loop thread, in the order they finish.
// TLS peers are always verified. A failure is a transport failure (no
// connection, time-out, answer too large); any HTTP status is an answer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/service_error.h"
#include "web/form_codec.h"

namespace velmora::platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // GET or POST
  std::string url;
  HttpHeaders headers;         // e.g. {"Authorization", "Bearer ..."}
  std::string body;            // POST: already form-encoded
  std::string content_type = "application/x-www-form-urlencoded";
  long timeout_ms = 15000;
  std::size_t max_response_bytes = 8 * 1024 * 1024;
};

struct HttpResponse {
  long status = 0;
  HttpHeaders headers;  // names in lower case
  std::string body;
};

using HttpRequestId = std::uint64_t;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Exactly one of the two handlers runs, on the loop thread, unless the
  // request is cancelled first.
  virtual HttpRequestId send(HttpRequest request,
                             std::function<void(const HttpResponse&)> on_answer,
                             ErrorHandler on_error) = 0;
  virtual void cancel(HttpRequestId id) = 0;
};

// Form encoding of POST variables and query strings (RFC 3986 unreserved kept).
using web::form_encode;

}  // namespace velmora::platform
