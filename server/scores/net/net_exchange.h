#pragma once
// Copies between the HTTP edge's Beast messages and the core's exchange.

#include <string>
#include <vector>

#include "server/net/http_types.h"
#include "server/scores/core/http_exchange.h"

namespace velmora::scores {

HttpRequest from_net(const net::Request& request);
net::Response to_net(const net::Request& request, const HttpResponse& response);
// Every endpoint's path, which the edge's figures count apart.
std::vector<std::string> edge_endpoints();

}  // namespace velmora::scores
