#include "server/idp/net/net_exchange.h"

#include "server/net/http_method.h"

namespace velmora::idp {

HttpRequest from_net(const net::Request& request) {
  namespace http = net::http;
  HttpRequest out;
  out.method = net::method_of(request);
  out.target = std::string(request.target());
  out.content_type = std::string(request[http::field::content_type]);
  out.body = request.body();
  return out;
}

net::Response to_net(const net::Request& request, const HttpResponse& response) {
  auto out = net::text_response(request, static_cast<net::http::status>(response.status), response.body,
                                response.content_type);
  for (const auto& [name, value] : response.headers) out.set(name, value);
  return out;
}

}  // namespace velmora::idp
