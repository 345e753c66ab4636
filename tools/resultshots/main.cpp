// velmora-result-shots DIR: writes PNG pictures of the result screen and the
// rankings screens into DIR, at 1.5 pixels per stage unit.
#include <iostream>

#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "tools/pictures/picture_folder.h"
#include "tools/tool_command_line.h"
#include "tools/resultshots/score_scenes.h"

// Each scene is pictured on its own: a picture that fails is named on the error stream and
// counted, the others are still made, and one failure is enough for exit code 1.
int main(int argc, char** argv) {
  using namespace velmora;
  CLI::App app{"Draws the result screen and the rankings offscreen, on scripted score-server answers.",
               "velmora-result-shots"};
  std::string folder;
  tools::add_picture_folder(app, folder, "the pictures");
  if (const auto code = tools::refuse_or_help(app, argc, argv)) return *code;
  std::filesystem::path dir = folder;
  std::error_code ec;
  // This overload reports through ec instead of throwing, so the run goes on to the renderer check
  // either way.
  std::filesystem::create_directories(dir, ec);
  platform::sdl::SdlLibrary sdl(false);
  platform::Library library(platform::Library::default_asset_root());
  // Load errors are only printed; they do not count as failures, and the scenes are still drawn.
  for (const std::string& e : library.load_all()) std::cerr << "velmora-result-shots: " << e << "\n";
  platform::sdl::RenderResources resources(library.asset_root());
  // A stage of 500 by 700 units at 1.5 pixels each gives a picture of 750 by 1050 pixels.
  platform::sdl::OffscreenRenderer renderer(resources, 500, 700, 1.5);
  if (!sdl.ok() || !renderer.ok()) {
    std::cerr << "velmora-result-shots: " << sdl.error() << renderer.error() << "\n";
    return 1;
  }
  int failures = 0;
  tools::score_scenes(library, [&](platform::HeadlessStage& h, const std::string& name) {
    // Each scene comes with a fresh stage, so the text measurer is set again every time, before
    // the frames run.
    h.stage.set_text_measurer(&resources.fonts);
    for (int i = 0; i < 3; ++i) h.stage.on_frame();
    std::string error = renderer.render_to_png(h.stage, dir / (name + ".png"));
    if (!error.empty()) std::cerr << "velmora-result-shots: " << name << ": " << error << "\n", ++failures;
    else std::cout << (dir / (name + ".png")).string() << "\n";
  });
  return failures == 0 ? 0 : 1;
}
