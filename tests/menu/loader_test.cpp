/*
 * Runs the start-up shell on a headless stage and a virtual clock. The shell shows its animation
 * clip at once and calls the load callback only after frames have passed. What that callback
 * returns decides the rest: a module is put on top of the clip, a null pointer leaves the clip
 * alone.
 */
#include <gtest/gtest.h>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "shell/main.h"

namespace velmora::shell::testing {
namespace {

class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() : library(VELMORA_ASSETS) {
    EXPECT_EQ(library.load_file(library.asset_root() / "library" / "loader.json"), std::vector<std::string>{});
  }
  platform::HeadlessStage h;
  platform::Library library;
  int loads = 0;
};

TEST_F(LoaderTest, TheClipPlaysFirstAndTheModuleGoesOnTopOfIt) {
  auto modulo = std::make_shared<platform::DisplayObject>();
  bool clip_seen_at_load = false;
  main shell(h.stage, library, [&]() -> std::shared_ptr<platform::DisplayObject> {
    ++loads;
    // Has to be read inside the callback: after advance(100) frames have run in either order, so a
    // later look could not tell which came first.
    clip_seen_at_load = h.loop.frame_count() >= 1;
    return modulo;
  });
  ASSERT_NE(shell.txt(), nullptr);
  EXPECT_TRUE(shell.txt()->playing());
  EXPECT_EQ(shell.txt()->current_frame(), 2);  // played from its second frame
  EXPECT_EQ(loads, 0);                          // not before the clip has been on screen
  h.loop.advance(100);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(clip_seen_at_load);
  EXPECT_TRUE(shell.cargado());
  EXPECT_EQ(modulo->parent(), &shell.pantalla());
  // The clip stays beneath the module.
  EXPECT_LT(shell.pantalla().child_index(*shell.txt()), shell.pantalla().child_index(*modulo));
}

TEST_F(LoaderTest, AModuleThatCannotLoadLeavesTheAnimationOnScreen) {
  main shell(h.stage, library, [&] {
    ++loads;
    return std::shared_ptr<platform::DisplayObject>();
  });
  h.loop.advance(1000);
  // Still 1 after a long wait: a null result is not tried again.
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(shell.cargado());
  ASSERT_NE(shell.txt(), nullptr);
  EXPECT_TRUE(shell.txt()->playing());
  EXPECT_EQ(shell.pantalla().num_children(), 1u);
}

}  // namespace
}  // namespace velmora::shell::testing
