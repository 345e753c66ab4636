#pragma once
// The provider's kinds of answer. JSON, pages and redirects are never
// cached: they carry codes, tokens or a person's details.

#include <nlohmann/json.hpp>

#include <string>

#include "server/idp/core/http_exchange.h"

namespace velmora::idp {

HttpResponse text_answer(int status, std::string body, std::string content_type = "text/plain; charset=utf-8");
HttpResponse json_answer(int status, const nlohmann::json& body);
HttpResponse html_answer(int status, std::string html);
HttpResponse redirect_answer(const std::string& location);
// An OAuth error at the token endpoint: {"error": code, "error_description": why}.
HttpResponse oauth_error(const std::string& code, const std::string& why);

}  // namespace velmora::idp
