#pragma once
// The provider's kinds of answer. None may be cached: they carry codes,
// tokens or a person's details.

#include <nlohmann/json.hpp>

#include "server/net/http_types.h"

namespace velmora::idp {

net::Response json_answer(const net::Request& request, net::http::status status, const nlohmann::json& body);
net::Response html_answer(const net::Request& request, net::http::status status, std::string html);
net::Response redirect_answer(const net::Request& request, const std::string& location);
// An OAuth error at the token endpoint: {"error": code, "error_description": why}.
net::Response oauth_error(const net::Request& request, const std::string& code, const std::string& why);

}  // namespace velmora::idp
