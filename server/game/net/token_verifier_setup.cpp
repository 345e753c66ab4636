/*
 * Turns the issuer and audience flags into settings for the network token verifier.
 */
#include "identity/id_token_verifier.h"
#include "server/game/net/verifier_setup.h"

namespace velmora::server::game {

std::unique_ptr<identity::TokenVerifier> make_token_verifier(const ServerOptions& options, std::string& error) {
  identity::VerifierSettings settings;
  settings.audience = options.audience;
  if (options.trust_google.empty()) {
    error = "--trust-google is needed: no login could be verified";
    return nullptr;
  }
  // The kind stored beside each issuer matters later: the score reporter identifies an Apple
  // winner by subject and others by e-mail. An empty Apple issuer is left out rather than trusted
  // as a blank URL.
  settings.issuers.push_back({options.trust_google, identity::AccountKind::google});
  if (!options.trust_apple.empty()) settings.issuers.push_back({options.trust_apple, identity::AccountKind::apple});
  return identity::make_network_verifier(std::move(settings));
}

}  // namespace velmora::server::game
