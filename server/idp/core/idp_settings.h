#pragma once
// What the provider runs with, apart from its data folder.

#include <cstdint>
#include <functional>
#include <string>

#include "identity/verifier_settings.h"

namespace velmora::idp {

struct IdpSettings {
  std::string base;  // http://HOST:PORT, the Google-kind issuer
  std::string audience = identity::default_audience;
  std::int64_t id_token_seconds = 3600;
  std::int64_t code_seconds = 120;
};

using SecondsClock = std::function<std::int64_t()>;

}  // namespace velmora::idp
