/*
 * Ties the HTTP client, the token check, the keyring, the sign-in and the picture fetcher to one
 * event loop and the settings' provider, and lends the score screens callbacks into them.
 */
#include "shell/desktop_network.h"

#include <chrono>

#include "identity/id_token_verifier.h"
#include "platform/signin/open_in_browser.h"

namespace velmora::shell {
namespace {

std::int64_t wall_clock_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

platform::OidcSettings oidc_settings(const SignInSettings& s) {
  return {s.issuer, s.client_id, s.client_secret, s.scopes};
}

// Members are built in the order the struct declares them, so http, signatures and keyring exist
// before google takes them; reordering those fields would break this.
DesktopNetwork::DesktopNetwork(platform::EventLoop& loop, const Settings& settings,
                               std::function<void(const std::string&)> log)
    : http(loop),
      signatures(loop,
                 identity::make_network_verifier(
                     {{{settings.sign_in.issuer, identity::AccountKind::google}}, settings.sign_in.client_id}),
                 wall_clock_seconds),
      keyring(loop, settings.sign_in.issuer, settings.sign_in.client_id),
      google(platform::OidcSignInParts{loop, http, keyring, oidc_settings(settings.sign_in),
                                       platform::open_in_browser, wall_clock_seconds, log,
                                       10 * 60 * 1000, signatures.as_check()}),
      pictures(loop, http, platform::PictureFetcher::default_cache_folder(), log) {}

// The callbacks keep `this`, so this object must outlive the result. The token is asked for at
// each call and comes out empty when there is none.
accounts::ScoreServices DesktopNetwork::scores() {
  return {&http, [this] { return google.id_token().value_or(""); },
          [this](const std::string& url, std::function<void(platform::DisplayObject::Ptr)> llega) {
            pictures.fetch(url, std::move(llega));
          }};
}

}  // namespace velmora::shell
