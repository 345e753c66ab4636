#pragma once
// The `--render-menu DIR` mode of the app: the loader, the main menu, its
// notices and the options screen in a few states, rendered offscreen to PNG
// (no display needed). The app runs headless on the virtual clock and is
// driven by taps on its own buttons.
#include <filesystem>

namespace velmora::shell {

// Exit status: 0 when every picture was written.
int render_menu_shots(const std::filesystem::path& dir);

}  // namespace velmora::shell
