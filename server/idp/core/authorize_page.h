#pragma once
// The pages a person sees: the sign-in form of the authorize step (name,
// e-mail, one of the avatars), an error page, and the front page. All say
// that this provider is for development only.

#include <string>

#include "identity/token_verifier.h"
#include "server/idp/core/authorization_request.h"

namespace velmora::idp {

struct FormState {
  std::string name;
  std::string email;
  int avatar = 0;
  std::string problem;  // shown above the form when set
};

std::string sign_in_page(const std::string& action, identity::AccountKind kind, const AuthorizationRequest& request,
                         const FormState& form);
std::string error_page(const std::string& problem);
std::string front_page(const std::string& google_issuer, const std::string& apple_issuer);

std::string html_escape(const std::string& text);

}  // namespace velmora::idp
