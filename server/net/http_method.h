#pragma once
// A Beast request's method as the socket-free cores name it.

#include "server/net/http_types.h"
#include "web/http_method.h"

namespace velmora::net {

web::HttpMethod method_of(const Request& request);

}  // namespace velmora::net
