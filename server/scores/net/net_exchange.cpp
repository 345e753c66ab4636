/*
 * Copies a request out of the HTTP library's message into the service's own structure, and the
 * service's answer back into a message. The service therefore works without the library's types,
 * and whatever header it needs has to be copied here.
 */
#include "server/scores/net/net_exchange.h"

#include "server/net/http_method.h"
#include "server/scores/core/endpoint.h"

namespace velmora::scores {

HttpRequest from_net(const net::Request& request) {
  namespace http = net::http;
  HttpRequest out;
  out.method = net::method_of(request);
  // The target and headers are views into the request, so they are copied; an absent header
  // becomes an empty string.
  out.target = std::string(request.target());
  out.authorization = std::string(request[http::field::authorization]);
  out.accept_encoding = std::string(request[http::field::accept_encoding]);
  out.if_none_match = std::string(request[http::field::if_none_match]);
  out.idempotency_key = std::string(request["Idempotency-Key"]);
  out.body = request.body();
  return out;
}

net::Response to_net(const net::Request& request, const HttpResponse& response) {
  namespace http = net::http;
  net::Response out{static_cast<http::status>(response.status), request.version()};
  out.set(http::field::content_type, response.content_type);
  if (!response.etag.empty()) {
    out.set(http::field::etag, response.etag);
    // Lists change with every win: clients ask again and get 304 when nothing did.
    out.set(http::field::cache_control, "no-cache");
    out.set(http::field::vary, "Accept-Encoding, Authorization");
  }
  if (response.gzip) out.set(http::field::content_encoding, "gzip");
  if (response.retry_after_s > 0) out.set(http::field::retry_after, std::to_string(response.retry_after_s));
  // The body is held by pointer and must be set for any status but 304, which carries none.
  if (response.status != 304) out.body() = *response.body;
  out.keep_alive(request.keep_alive());
  // Comes after the body is set, since it works out Content-Length from it.
  out.prepare_payload();
  return out;
}

std::vector<std::string> edge_endpoints() { return endpoint_paths(); }

}  // namespace velmora::scores
