#pragma once
// The parts of an HTTP request the score server reads and of the answer it
// gives, apart from any socket library: the daemon's edge copies them from
// and into its own messages.

#include <memory>
#include <string>

#include "server/scores/core/endpoint.h"

namespace velmora::scores {

struct HttpRequest {
  Method method = Method::get;
  std::string target;           // path, maybe with a query (ignored)
  std::string authorization;    // the Authorization header
  std::string accept_encoding;  // the Accept-Encoding header
  std::string if_none_match;    // the If-None-Match header
  std::string idempotency_key;  // the Idempotency-Key header: a win submission's own key
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "text/xml; charset=utf-8";
  std::string etag;              // empty: none
  bool gzip = false;             // body is gzip (Content-Encoding: gzip)
  int retry_after_s = 0;         // Retry-After, when above 0
  std::shared_ptr<const std::string> body = std::make_shared<const std::string>();
};

HttpResponse plain_response(int status, std::string text);
HttpResponse xml_response(std::string xml);

}  // namespace velmora::scores
