#pragma once
// Pictures of a stage drawn offscreen to PNG, to be looked at. They go to
// the folder named by an environment variable when it is set, else to a
// temporary folder that goes with the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/stage.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "tests/store/temp_folder.h"

namespace velmora::testing {

class StagePictures {
 public:
  explicit StagePictures(const char* folder_variable) {
    const char* dir = std::getenv(folder_variable);
    dir_ = dir ? std::filesystem::path(dir) : temp_.path();
    std::filesystem::create_directories(dir_);
  }

  // Empty when the renderer is ready; the stage then measures with its fonts.
  std::string open(platform::Stage& stage) {
    if (!sdl_.ok()) return sdl_.error();
    if (!out_.ok()) return out_.error();
    stage.set_text_measurer(&resources_.fonts);
    return "";
  }

  void shot(platform::Stage& stage, const std::string& name) {
    EXPECT_EQ(out_.render_to_png(stage, dir_ / (name + ".png")), "") << name;
    EXPECT_TRUE(std::filesystem::exists(dir_ / (name + ".png")));
  }

 private:
  platform::sdl::SdlLibrary sdl_{false};
  platform::sdl::RenderResources resources_{VELMORA_TEST_ASSETS};
  platform::sdl::OffscreenRenderer out_{resources_, 500, 700, 1.5};
  TempFolder temp_;
  std::filesystem::path dir_;
};

}  // namespace velmora::testing
