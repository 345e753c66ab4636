/*
 * Saves and restores the window's place as a header line and five integers, refusing on reading
 * whatever fails the format or range checks.
 */
#include "platform/sdl/window_place.h"

#include <fstream>
#include <string>

namespace velmora::platform::sdl {
namespace {

constexpr const char* kHeader = "velmora-window-place 1";
constexpr int kSmallest = 200, kLargest = 16384, kFarthest = 100000;

}  // namespace

bool is_sane_place(const WindowPlace& p) {
  // Both ends count: a width of 200 passes, 199 does not.
  const auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
  return within(p.width, kSmallest, kLargest) && within(p.height, kSmallest, kLargest) &&
         within(p.x, -kFarthest, kFarthest) && within(p.y, -kFarthest, kFarthest);
}

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string header;
  if (!std::getline(in, header) || header != kHeader) return std::nullopt;
  WindowPlace p;
  int maximized = 0;
  if (!(in >> p.x >> p.y >> p.width >> p.height >> maximized) || (maximized != 0 && maximized != 1)) return std::nullopt;
  p.maximized = maximized == 1;
  // The writer checks no ranges, so an out-of-range place is stopped here.
  if (!is_sane_place(p)) return std::nullopt;
  return p;
}

bool write_window_place(const std::filesystem::path& file, const WindowPlace& p) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Writing beside the target leaves the previous file intact if the write fails.
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << kHeader << "\n" << p.x << " " << p.y << " " << p.width << " " << p.height << " " << (p.maximized ? 1 : 0) << "\n";
    // Also catches a file that never opened, since the stream is then already failed.
    if (!out.flush()) return false;
  }
  // Overwrites any folder-creation error in ec, so the rename alone decides the result.
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

}  // namespace velmora::platform::sdl
