#pragma once
// The `--render-sheets DIR` mode of the app: draws, offscreen and with no
// display, one sheet per deck design (all 40 faces and the back) and a sample
// table, as deck-0.png, deck-1.png, deck-2.png and table.png in DIR.
#include <filesystem>

namespace velmora::shell {

// Exit status: 0 when every picture was written.
int render_sheets(const std::filesystem::path& dir);

}  // namespace velmora::shell
