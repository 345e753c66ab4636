#pragma once
// The parts of an HTTP request the provider reads and of the answer it
// gives, apart from any socket library: the daemon's edge copies them from
// and into its own messages.

#include <string>
#include <utility>
#include <vector>

#include "web/http_method.h"

namespace velmora::idp {

using Method = web::HttpMethod;

struct HttpRequest {
  Method method = Method::get;
  std::string target;        // path, maybe with a query
  std::string content_type;  // the Content-Type header
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;  // more headers, in the order sent
  std::string body;
};

}  // namespace velmora::idp
