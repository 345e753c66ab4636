#pragma once
// What the sign-in notice `avisologin` says when a sign-in the player asked
// for fails for a reason the player can act on.
#include <string_view>

#include "platform/services/service_error.h"

namespace velmora::shell {

// The notice's body for this failure; "" keeps the notice's own words.
std::string_view motivo_aviso_login(const platform::ServiceError& error);

}  // namespace velmora::shell
