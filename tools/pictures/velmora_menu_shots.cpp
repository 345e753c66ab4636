// velmora-menu-shots DIR: the loader, the main menu, its notices, its
// keyboard focus and the options screen in a few states, rendered offscreen to PNG (no display
// needed). The app runs headless on the virtual clock and is driven by taps
// on its own buttons. Also run by `velmora --render-menu DIR`.
#include <filesystem>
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
#include "platform/widgets/focus_ring.h"
#include "shell/window_keys.h"
#include "tools/pictures/picture_folder.h"
#include "tools/tool_command_line.h"

namespace velmora::tools {

namespace {
constexpr double kScale = 1.5;

using shell::DesktopApp;

// Takes the pictures of one stage into a folder and counts what went wrong.
struct MenuCamera {
  platform::HeadlessStage& h;
  platform::sdl::OffscreenRenderer& renderer;
  std::filesystem::path dir;
  int failures = 0;

  void shot(const std::string& name) {
    const std::string error = renderer.render_to_png(h.stage, dir / (name + ".png"));
    if (!error.empty()) std::cerr << "velmora-menu-shots: " << name << ".png: " << error << "\n", ++failures;
  }
  void tap(const std::string& control) {
    platform::DisplayObject* o = h.stage.find(control);
    const auto b = o && o->visible() ? o->bounds_in(nullptr) : std::nullopt;
    if (!b) return std::cerr << "velmora-menu-shots: no control " << control << "\n", void(++failures);
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    h.loop.advance(20);
  }
};

// From the menu through its notices and the options to a game, and back to the rules.
void tap_through_menu(MenuCamera& c, const platform::Library& library) {
  c.shot("menu");
  c.tap("jugar_multi");
  c.shot("menu-nofacebook");
  c.tap("nofacebook");
  c.tap("jugar_btcorta");
  c.shot("opciones");
  c.tap("njug2");
  c.tap("dificilbt");
  c.tap("baraja1");
  c.tap("soundbt");
  c.shot("opciones-4-dificil");
  c.tap("comienza");
  c.h.loop.advance(4000);  // the deal and the opening table
  c.shot("partida");
  c.tap("homebt");
  {
    // The exit dialog's buttons with the keyboard's focus on the first.
    platform::FocusRing ring(c.h.stage);
    ring.set_scope(c.h.stage.find("cuadrosal"));
    ring.key({platform::Key::tab, true});
    c.shot("salir-teclado");
  }
  c.tap("sibt");
  c.h.loop.advance(100);
  c.tap("instrucciones");
  c.shot("menu-reglas");
  c.tap("volverbt");
  // The keyboard's focus ring, two Tabs down the menu.
  shell::WindowKeys keys(c.h.stage, [] { return nullptr; });
  for (int i = 0; i < 2; ++i) keys.key({platform::Key::tab, true});
  c.shot("menu-teclado");
  // The tracking explanation, as a device that asks would show it first.
  if (auto ios = library.create("ios14pt")) {
    c.h.stage.add_child(ios);
    c.shot("ios14pt");
    ios->remove_from_parent();
  }
}

// Exit status: 0 when every picture was written.
int render_menu_shots(const std::filesystem::path& dir) {
  if (!make_picture_folder("velmora-menu-shots", dir)) return 1;
  platform::sdl::SdlLibrary sdl(false);
  platform::Library library(platform::Library::default_asset_root());
  for (const std::string& e : library.load_all()) std::cerr << "velmora-menu-shots: " << e << "\n";
  platform::sdl::RenderResources resources(library.asset_root());
  platform::sdl::OffscreenRenderer renderer(resources, 500, 700, kScale);
  if (!sdl.ok() || !renderer.ok()) {
    std::cerr << "velmora-menu-shots: no offscreen pictures: " << sdl.error() << renderer.error() << "\n";
    return 1;
  }
  platform::HeadlessStage h;
  h.stage.set_text_measurer(&resources.fonts);
  MenuCamera camera{h, renderer, dir};
  platform::RecordingSound sound;
  escoba::seeded_random azar(1);
  std::unique_ptr<DesktopApp> desktop;
  shell::main loader(h.stage, library, [&] {
    desktop = std::make_unique<DesktopApp>(h.loop, h.stage, library, sound, azar, false,
                                           [](const std::string& l) { std::cerr << "velmora-menu-shots: " << l << "\n"; },
                                           false);
    return desktop->app->pantallas.raiz;
  });
  for (int i = 0; i < 14; ++i) h.stage.on_frame();
  camera.shot("cargando");
  h.loop.advance(100);
  if (!desktop) return std::cerr << "velmora-menu-shots: the module did not load\n", 1;
  desktop->app->arranca();
  h.loop.advance(100);
  tap_through_menu(camera, library);
  return camera.failures == 0 ? 0 : 1;
}

}  // namespace

}  // namespace velmora::tools

int main(int argc, char** argv) {
  CLI::App app{"Draws the loader, the menu and the options screen, offscreen, as a player taps through them.",
               "velmora-menu-shots"};
  std::string dir;
  velmora::tools::add_picture_folder(app, dir, "the pictures");
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  return velmora::tools::with_output_checked(app, velmora::tools::render_menu_shots(dir));
}
