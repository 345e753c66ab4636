#pragma once
// The provider's side of the desktop sign-in, over HttpClient: discovery of
// its endpoints, the code exchange with the PKCE verifier, and refresh.
// Answers arrive on the event loop.

#include <functional>
#include <string>

#include "platform/http/http_client.h"

namespace velmora::platform {

struct OidcSettings {
  std::string issuer = "http://127.0.0.1:8790";
  std::string client_id = "velmora-escoba";
  std::string client_secret;  // sent only when set (providers that want one for desktop apps)
  std::string scopes = "openid email profile";
};

struct OidcEndpoints {
  std::string authorization;
  std::string token;
};

struct TokenSet {
  std::string id_token;
  std::string refresh_token;  // empty when the provider kept the old one
};

class OidcClient {
 public:
  OidcClient(HttpClient& http, OidcSettings settings) : http_(http), settings_(std::move(settings)) {}

  const OidcSettings& settings() const { return settings_; }
  void discover(std::function<void(const OidcEndpoints&)> on_done, ErrorHandler on_error);
  void exchange_code(const OidcEndpoints& endpoints, const std::string& code, const std::string& verifier,
                     const std::string& redirect_uri, std::function<void(const TokenSet&)> on_done,
                     ErrorHandler on_error);
  void refresh(const OidcEndpoints& endpoints, const std::string& refresh_token,
               std::function<void(const TokenSet&)> on_done, ErrorHandler on_error);
  // The browser's address for one flow.
  std::string authorization_url(const OidcEndpoints& endpoints, const std::string& redirect_uri,
                                const std::string& challenge, const std::string& state,
                                const std::string& nonce) const;

 private:
  void token_request(const std::string& endpoint, std::vector<std::pair<std::string, std::string>> fields,
                     std::function<void(const TokenSet&)> on_done, ErrorHandler on_error);
  HttpClient& http_;
  OidcSettings settings_;
};

}  // namespace velmora::platform
