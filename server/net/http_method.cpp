#include "server/net/http_method.h"

namespace velmora::net {

web::HttpMethod method_of(const Request& request) {
  switch (request.method()) {
    case http::verb::get: return web::HttpMethod::get;
    case http::verb::post: return web::HttpMethod::post;
    default: return web::HttpMethod::other;
  }
}

}  // namespace velmora::net
