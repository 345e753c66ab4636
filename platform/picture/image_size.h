#pragma once
// The pixel size a PNG or JPEG file announces in its header, read before
// any decoding so an oversized picture is refused without being unpacked.

#include <optional>
#include <string_view>

namespace velmora::platform {

struct ImageSize {
  int width = 0, height = 0;
};

// Empty when the bytes are neither a PNG nor a JPEG with a readable size.
std::optional<ImageSize> announced_image_size(std::string_view bytes);

}  // namespace velmora::platform
