#pragma once
// A token verifier for the core's tests: "google:<e-mail>" and
// "apple:<subject>" are accepted as those accounts; anything else is refused.

#include <string>

#include "identity/token_verifier.h"

namespace velmora::testing {

class FakeVerifier : public identity::TokenVerifier {
 public:
  identity::VerifyResult verify(std::string_view token, std::int64_t) override {
    using identity::AccountKind;
    identity::VerifiedIdentity who;
    if (token.starts_with("google:")) {
      who.kind = AccountKind::google;
      who.issuer = "https://accounts.google.test";
      who.email = std::string(token.substr(7));
      who.subject = "sub-" + who.email;
    } else if (token.starts_with("apple:")) {
      who.kind = AccountKind::apple;
      who.issuer = "https://appleid.apple.test";
      who.subject = std::string(token.substr(6));
    } else {
      return identity::VerifyFailure{"unknown token"};
    }
    return who;
  }
};

}  // namespace velmora::testing
