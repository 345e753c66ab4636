/*
 * Drives the app without a display and saves pictures of its screens. A loader builds the app on a
 * headless stage, taps on named controls lead from one screen to the next, and the renderer writes
 * the stage to a PNG at chosen points. The steps build on each other, so moving one changes what
 * the later ones find. A missing control or a failed picture is counted and the run goes on,
 * ending in status 1.
 */
#include "shell/menu_shots.h"

#include <iostream>
#include <string>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sound/recording_sound.h"
#include "rules/random_source.h"
#include "shell/app_mode.h"
#include "shell/main.h"

namespace velmora::shell {

namespace {
constexpr double kScale = 1.5;
}  // namespace

int render_menu_shots(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  platform::sdl::SdlLibrary sdl(false);
  platform::Library library(platform::Library::default_asset_root());
  // Load errors are printed but not counted, so they do not change the exit status by themselves.
  for (const std::string& e : library.load_all()) std::cerr << "velmora: " << e << "\n";
  platform::sdl::RenderResources resources(library.asset_root());
  platform::sdl::OffscreenRenderer renderer(resources, 500, 700, kScale);
  if (!sdl.ok() || !renderer.ok()) {
    std::cerr << "velmora: no offscreen pictures: " << sdl.error() << renderer.error() << "\n";
    return 1;
  }
  platform::HeadlessStage h;
  h.stage.set_text_measurer(&resources.fonts);
  int failures = 0;
  auto shot = [&](const std::string& name) {
    const std::string error = renderer.render_to_png(h.stage, dir / (name + ".png"));
    if (!error.empty()) std::cerr << "velmora: " << name << ".png: " << error << "\n", ++failures;
  };
  auto tap = [&](const std::string& control) {
    platform::DisplayObject* o = h.stage.find(control);
    const auto b = o && o->visible() ? o->bounds_in(nullptr) : std::nullopt;
    // An absent or hidden control, or one without bounds, is a failure. The void() makes the comma
    // expression fit a lambda that returns nothing.
    if (!b) return std::cerr << "velmora: no control " << control << "\n", void(++failures);
    // Aims at the middle of the control: x 100 and width 40 give 120.
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    h.loop.advance(20);
  };

  platform::RecordingSound sound;
  escoba::seeded_random azar(1);
  // Declared before the loader so that it is destroyed after it; the loader's callback refers to
  // this pointer.
  std::unique_ptr<DesktopApp> desktop;
  main loader(h.stage, library, [&] {
    desktop = std::make_unique<DesktopApp>(h.loop, h.stage, library, sound, azar, false,
                                           [](const std::string& l) { std::cerr << "velmora: " << l << "\n"; },
                                           false);
    return desktop->app->pantallas.raiz;
  });
  // Only the stage gets frames here; the loop is not advanced until the loader's picture has been
  // taken.
  for (int i = 0; i < 14; ++i) h.stage.on_frame();
  shot("cargando");
  // Gives the loader time to count its frames and run the posted task that fills `desktop`.
  h.loop.advance(100);
  // Ends at once instead of counting, because the steps below use the app.
  if (!desktop) return std::cerr << "velmora: the module did not load\n", 1;
  desktop->app->arranca();
  h.loop.advance(100);
  shot("menu");
  tap("jugar_multi");
  shot("menu-nofacebook");
  tap("nofacebook");
  tap("jugar_btcorta");
  shot("opciones");
  tap("njug2");
  tap("dificilbt");
  tap("baraja1");
  tap("soundbt");
  shot("opciones-4-dificil");
  tap("comienza");
  h.loop.advance(4000);  // the deal and the opening table
  shot("partida");
  tap("homebt");
  tap("sibt");
  h.loop.advance(100);
  tap("instrucciones");
  shot("menu-reglas");
  tap("volverbt");
  // The tracking explanation, as a device that asks would show it first.
  if (auto ios = library.create("ios14pt")) {
    h.stage.add_child(ios);
    shot("ios14pt");
    ios->remove_from_parent();
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace velmora::shell
