/*
 * Builds the provider's HTTP answers in layers. text_answer fills in status, type and body; the
 * JSON, page and redirect answers start from it and pass through uncached, and oauth_error goes by
 * way of json_answer. A bare text_answer carries no cache headers.
 */
#include "server/idp/core/answers.h"

namespace velmora::idp {

namespace {

HttpResponse uncached(HttpResponse response) {
  response.headers.emplace_back("Cache-Control", "no-store");
  response.headers.emplace_back("Pragma", "no-cache");
  return response;
}

}  // namespace

HttpResponse text_answer(int status, std::string body, std::string content_type) {
  HttpResponse response;
  response.status = status;
  response.content_type = std::move(content_type);
  response.body = std::move(body);
  return response;
}

// dump() throws if a string in body is not valid UTF-8.
HttpResponse json_answer(int status, const nlohmann::json& body) {
  return uncached(text_answer(status, body.dump(), "application/json"));
}

HttpResponse html_answer(int status, std::string html) {
  auto response = text_answer(status, std::move(html), "text/html; charset=utf-8");
  // Scripts are blocked and styles must be inline, so a page that needs a script or a style sheet
  // file needs this policy changed too.
  response.headers.emplace_back("Content-Security-Policy",
                                "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'");
  response.headers.emplace_back("X-Frame-Options", "DENY");
  return uncached(std::move(response));
}

HttpResponse redirect_answer(const std::string& location) {
  auto response = text_answer(302, "");
  response.headers.emplace_back("Location", location);
  return uncached(std::move(response));
}

HttpResponse oauth_error(const std::string& code, const std::string& why) {
  // "invalid_client" answers 401; another code, such as "invalid_grant", answers 400.
  return json_answer(code == "invalid_client" ? 401 : 400, {{"error", code}, {"error_description", why}});
}

}  // namespace velmora::idp
