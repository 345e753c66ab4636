#pragma once
// An environment whose only variable is XDG_DATA_HOME, so the local store of
// a test lives in a folder of its own and never in the user's.
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/store_location.h"

namespace velmora::testing {

inline platform::EnvironmentLookup data_home_at(std::string dir) {
  return [dir = std::move(dir)](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_DATA_HOME") return dir;
    return std::nullopt;
  };
}

}  // namespace velmora::testing
