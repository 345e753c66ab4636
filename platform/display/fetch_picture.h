#pragma once
// How a screen asks for the picture at an address (a player's photo): `llega`
// runs with it once it has loaded, and never when it does not. Unset: no
// picture is fetched and the waiting sign stays.
#include <functional>
#include <string>

#include "platform/display/display_object.h"

namespace velmora::platform {

using FetchPicture = std::function<void(const std::string& url, std::function<void(DisplayObject::Ptr)> llega)>;

}  // namespace velmora::platform
