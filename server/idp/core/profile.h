#pragma once
// Who a person said they are on the authorize page, with the subject this
// provider keeps for them.

#include <string>

#include "identity/token_verifier.h"

namespace velmora::idp {

struct Profile {
  identity::AccountKind kind = identity::AccountKind::google;
  std::string subject;
  std::string name;
  std::string email;
  std::string picture;
};

}  // namespace velmora::idp
