#pragma once
// Decodes an image held in memory and writes it, scaled to fit 100 x 100,
// as a PNG. Images larger than 4096 pixels a side are refused unread.

#include <filesystem>
#include <string>

namespace velmora::platform {

inline constexpr int kPictureSide = 100;

// Empty on success, else the reason.
std::string decode_to_png(const std::string& bytes, const std::filesystem::path& file);

}  // namespace velmora::platform
