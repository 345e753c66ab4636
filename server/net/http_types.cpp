/*
 * Builds a complete text answer from a request's version and keep-alive choice, computing the
 * length fields once the body is in place.
 */
#include "server/net/http_types.h"

namespace velmora::net {

Response text_response(const Request& request, http::status status, std::string body,
                       std::string content_type) {
  Response response{status, request.version()};
  response.set(http::field::content_type, content_type);
  response.keep_alive(request.keep_alive());
  response.body() = std::move(body);
  response.prepare_payload();
  return response;
}

}  // namespace velmora::net
