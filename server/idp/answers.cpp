/*
 * Builds the provider's HTTP answers on top of net::text_response, adding the headers each kind
 * needs. JSON, HTML and redirect answers all pass through uncached as their last step, and
 * oauth_error reaches it through json_answer.
 */
#include "server/idp/answers.h"

namespace velmora::idp {

namespace http = net::http;

namespace {

net::Response uncached(net::Response response) {
  response.set(http::field::cache_control, "no-store");
  response.set(http::field::pragma, "no-cache");
  return response;
}

}  // namespace

net::Response json_answer(const net::Request& request, http::status status, const nlohmann::json& body) {
  return uncached(net::text_response(request, status, body.dump(), "application/json"));
}

net::Response html_answer(const net::Request& request, http::status status, std::string html) {
  auto response = net::text_response(request, status, std::move(html), "text/html; charset=utf-8");
  // Everything is refused except same-origin images and inline styles, which the pages need for
  // /avatars/ and their style element. A form's target does not fall under default-src, so the
  // sign-in form can still post.
  response.set("Content-Security-Policy", "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'");
  response.set("X-Frame-Options", "DENY");
  return uncached(std::move(response));
}

net::Response redirect_answer(const net::Request& request, const std::string& location) {
  auto response = net::text_response(request, http::status::found, "");
  response.set(http::field::location, location);
  return uncached(std::move(response));
}

net::Response oauth_error(const net::Request& request, const std::string& code, const std::string& why) {
  // "invalid_client" gives 401; another code, such as "invalid_grant", gives 400.
  const auto status = code == "invalid_client" ? http::status::unauthorized : http::status::bad_request;
  return json_answer(request, status, {{"error", code}, {"error_description", why}});
}

}  // namespace velmora::idp
