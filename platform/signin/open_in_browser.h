#pragma once
// Opens an address in the desktop's browser with xdg-open, started directly
// (no shell) with the address as its only argument. False when it could not
// be started.

#include <string>

namespace velmora::platform {

bool open_in_browser(const std::string& url);

}  // namespace velmora::platform
