#pragma once
// What the app in a window reaches the network with: the HTTP client, the
// desktop Google sign-in (browser, loopback redirect, keyring) against the
// settings' provider, and the photo fetcher. The headless modes run without
// it. Sign-in lines go to `log`; they never carry a token.

#include <functional>
#include <string>

#include "accounts/score_services.h"
#include "platform/http/curl_http_client.h"
#include "platform/loop/event_loop.h"
#include "platform/picture/picture_fetcher.h"
#include "platform/signin/oidc_google_sign_in.h"
#include "platform/signin/secret_service_store.h"
#include "platform/signin/signature_check.h"
#include "shell/settings.h"

namespace velmora::shell {

struct DesktopNetwork {
  DesktopNetwork(platform::EventLoop& loop, const Settings& settings, std::function<void(const std::string&)> log);
  // The score screens' view of it: HTTP, the current ID token, photos.
  accounts::ScoreServices scores();

  platform::CurlHttpClient http;
  platform::VerifierSignatureCheck signatures;
  platform::SecretServiceStore keyring;
  platform::OidcGoogleSignIn google;
  platform::PictureFetcher pictures;
};

platform::OidcSettings oidc_settings(const SignInSettings& settings);

}  // namespace velmora::shell
