#pragma once
// An Apple player's name and e-mail as the score server keeps them
// (`grabadatosapple`) and answers them (`recuperadatosapple`).
#include <string>

namespace velmora::accounts {

struct AppleProfile {
  std::string nombre, email;
};

}  // namespace velmora::accounts
