#pragma once
// The secrets of one authorization-code flow: the PKCE verifier with its S256
// challenge (RFC 7636), and the `state` and `nonce` that tie the browser's
// answer and the ID token to this flow. All from the system's CSPRNG.

#include <optional>
#include <string>

namespace velmora::platform {

struct FlowSecrets {
  std::string code_verifier;
  std::string code_challenge;  // base64url(SHA-256(code_verifier))
  std::string state;
  std::string nonce;
};

// Empty only when the system cannot give random bytes.
std::optional<FlowSecrets> make_flow_secrets();
std::string s256_challenge(const std::string& code_verifier);

}  // namespace velmora::platform
