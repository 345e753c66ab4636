#pragma once
// The authorize step: GET shows the sign-in form for a checked request;
// POST takes the person's name, e-mail and avatar, gives them their stable
// subject and sends the browser back to the app's loopback address with a
// code and the state. "Cancelar" sends it back with error=access_denied.

#include "server/idp/core/authorization_codes.h"
#include "server/idp/core/idp_settings.h"
#include "server/idp/core/issuers.h"
#include "server/idp/core/subjects.h"
#include "server/idp/core/http_exchange.h"

namespace velmora::idp {

class AuthorizeEndpoint {
 public:
  AuthorizeEndpoint(const IdpSettings& settings, AuthorizationCodes& codes, Subjects& subjects, SecondsClock clock);

  HttpResponse show(const Issuer& issuer, const HttpRequest& request);
  HttpResponse submit(const Issuer& issuer, const HttpRequest& request);

 private:
  std::optional<Profile> profile_from(const Issuer& issuer, const Parameters& form, std::string& problem);

  const IdpSettings& settings_;
  AuthorizationCodes& codes_;
  Subjects& subjects_;
  SecondsClock clock_;
};

}  // namespace velmora::idp
