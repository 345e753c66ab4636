#pragma once
// The identity app fields: which account is signed in (at most one of the
// two flags) and what the app knows of the player. Signing out clears the
// flags; name, e-mail and photo keep their last values until the next sign-in.

#include <string>

namespace velmora::accounts {

struct PlayerIdentity {
  bool conectadoGoogle = false;
  bool conectadoIos = false;
  std::string myname, myemail, myphoto, myidGoogle, myidApple;
};

}  // namespace velmora::accounts
