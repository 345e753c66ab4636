#pragma once
// Where the window was and how big, kept between runs in a one-line file of
// the state folder. A file that is missing, damaged or describes a window no
// display would show is ignored: the window then opens centred.
#include <filesystem>
#include <optional>

namespace velmora::platform::sdl {

struct WindowPlace {
  int x = 0, y = 0;  // screen points, the window's top left
  int width = 0, height = 0;
  bool maximized = false;
};

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file);
bool write_window_place(const std::filesystem::path& file, const WindowPlace& place);
// A size a window can have (between 200 and 16384 points each way).
bool is_sane_place(const WindowPlace& place);

}  // namespace velmora::platform::sdl
