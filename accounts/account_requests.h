#pragma once
// The score-server requests the sign-in flows make: the Apple profile data
// and the two deletion requests. The score client answers them in the app;
// tests script them.

#include <functional>
#include <string>
#include <vector>

#include "accounts/apple_profile.h"

namespace velmora::accounts {

class AccountRequests {
 public:
  virtual ~AccountRequests() = default;
  // The answer is only logged.
  virtual void grabadatosapple(const std::string& idapple, const std::string& email, const std::string& nombre) = 0;
  virtual void recuperadatosapple(const std::string& idapple,
                                  std::function<void(const std::vector<AppleProfile>&)> llega,
                                  std::function<void()> fallo) = 0;
  // Sent without waiting for or reading the answer.
  virtual void borradatosgoogle(const std::string& email) = 0;
  virtual void borradatosapple(const std::string& idapple) = 0;
};

}  // namespace velmora::accounts
