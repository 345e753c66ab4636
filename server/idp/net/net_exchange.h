#pragma once
// Copies between the HTTP edge's Beast messages and the provider's exchange.

#include "server/idp/core/http_exchange.h"
#include "server/net/http_types.h"

namespace velmora::idp {

HttpRequest from_net(const net::Request& request);
net::Response to_net(const net::Request& request, const HttpResponse& response);

}  // namespace velmora::idp
