// The busy table in a real window on the real clock, for the memory and
// idle-CPU script: the flying cards move for --moving seconds, then nothing
// moves for --still seconds, then the window closes. Prints how many frames
// were shown in each phase. With --png FILE it draws the table offscreen
// instead, the flying cards halfway, and writes the picture.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "busy_table.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/one_shot.h"
#include "platform/loop/real_event_loop.h"
#include "platform/loop/timer.h"
#include "platform/loop/virtual_event_loop.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_window.h"

namespace {

const char* text_option(int argc, char** argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == name) return argv[i + 1];
  return nullptr;
}

double option(int argc, char** argv, std::string_view name, double fallback) {
  const char* text = text_option(argc, argv, name);
  return text ? std::atof(text) : fallback;
}

int write_picture(const char* file, double scale) {
  using namespace velmora;
  platform::sdl::SdlLibrary sdl(false);
  if (!sdl.ok()) return std::cerr << sdl.error() << "\n", 1;
  platform::Library library(platform::Library::default_asset_root());
  library.load_all();
  platform::VirtualEventLoop loop;
  platform::Stage stage(loop);
  platform::sdl::RenderResources resources(library.asset_root());
  platform::sdl::OffscreenRenderer out(resources, stage.stage_width(), stage.stage_height(), scale);
  stage.set_text_measurer(&resources.fonts);
  bench::BusyTable table(stage, library);
  for (int i = 0; i < 5; ++i) table.step();
  std::string error = out.ok() ? out.render_to_png(stage, file) : out.error();
  if (!error.empty()) return std::cerr << file << ": " << error << "\n", 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora;
  if (const char* png = text_option(argc, argv, "--png")) return write_picture(png, option(argc, argv, "--scale", 1));
  const double moving = option(argc, argv, "--moving", 3), still = option(argc, argv, "--still", 0);
  platform::sdl::SdlLibrary sdl(true);
  if (!sdl.ok()) return std::cerr << "no display: " << sdl.error() << "\n", 1;
  platform::Library library(platform::Library::default_asset_root());
  library.load_all();
  platform::RealEventLoop loop;
  platform::Stage stage(loop);
  platform::sdl::RenderResources resources(library.asset_root());
  platform::sdl::SdlWindow window(loop, stage, resources, {.title = "busy table"});
  if (!window.ok()) return std::cerr << window.error() << "\n", 1;
  bench::BusyTable table(stage, library);
  auto flights = loop.add_frame_callback([&] { table.step(); });
  std::uint64_t moving_frames = 0;
  platform::Timer phase(loop, static_cast<platform::TimeMs>(moving * 1000));
  platform::start_once(phase, [&] {
    loop.remove_frame_callback(flights);
    moving_frames = window.frames_presented();
    std::cout << "still" << std::endl;  // the script starts its idle count here
    phase.set_interval(static_cast<platform::TimeMs>(still * 1000));
    platform::start_once(phase, [&] { loop.quit(); });
  });
  loop.run();
  std::cout << "frames moving " << moving_frames << " in " << moving << " s, still "
            << window.frames_presented() - moving_frames << " in " << still << " s\n";
  return 0;
}
