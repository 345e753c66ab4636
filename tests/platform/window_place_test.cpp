// The window's place survives a run; anything else in its file is ignored.
#include "platform/sdl/window_place.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/store/temp_folder.h"

namespace velmora::platform::sdl {
namespace {

TEST(WindowPlace, IsKeptAndReadBack) {
  testing::TempFolder temp;
  const auto file = temp.path() / "state" / "window-place";
  // Nothing in this test makes the "state" folder, so the write has to create it. The y of -30
  // checks that a small negative coordinate keeps its sign.
  ASSERT_TRUE(write_window_place(file, {120, -30, 480, 672, true}));
  const auto back = read_window_place(file);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->x, 120);
  EXPECT_EQ(back->y, -30);
  EXPECT_EQ(back->width, 480);
  EXPECT_EQ(back->height, 672);
  EXPECT_TRUE(back->maximized);
}

TEST(WindowPlace, DamagedOrImpossibleFilesAreIgnored) {
  testing::TempFolder temp;
  const auto file = temp.path() / "window-place";
  // After the empty text, each one breaks a single rule: the header's number, a missing height and
  // flag, a flag that is no number, then width, height and x out of range.
  const char* cases[] = {
      "",
      "velmora-window-place 2\n0 0 480 672 0\n",
      "velmora-window-place 1\n0 0 480\n",
      "velmora-window-place 1\n0 0 480 672 yes\n",
      "velmora-window-place 1\n0 0 20 672 0\n",
      "velmora-window-place 1\n0 0 480 99999999 0\n",
      "velmora-window-place 1\n-900000 0 480 672 0\n",
  };
  for (const char* text : cases) {
    // The unnamed stream closes as the statement ends, so the text is written out before the read.
    std::ofstream(file, std::ios::trunc) << text;
    EXPECT_FALSE(read_window_place(file).has_value()) << text;
  }
  EXPECT_FALSE(read_window_place(temp.path() / "missing").has_value());
}

}  // namespace
}  // namespace velmora::platform::sdl
