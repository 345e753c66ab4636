// velmora-tutorial-shots DIR: pictures of the rules menu, its four pages
// and three moments of the tutorial, rendered offscreen to PNG for review.
// The tutorial is played through its own taps on the virtual clock.
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "tools/pictures/picture_folder.h"
#include "tools/tool_command_line.h"
#include "tutorial/pantalla3.h"

namespace {

using velmora::tutorial::modojuego;
using velmora::tutorial::paso;

constexpr double kScale = 1.5;

// Advances the clock until `listo` holds; false if it never does.
bool espera(velmora::platform::HeadlessStage& h, const std::function<bool()>& listo) {
  // The condition is tested before the clock moves, so one that already holds costs no virtual
  // time. The limit is 2000 steps of 20, or 40000 on the virtual clock, so a moment that never
  // comes ends in false instead of a hang.
  for (int i = 0; i < 2000; ++i) {
    if (listo()) return true;
    h.loop.advance(20);
  }
  return false;
}

// Both halves matter: a step can be the current one before it waits for the player, and the taps
// that follow in fotografia_tutorial are meant for a step that is waiting.
bool esperando(const modojuego& t, paso p) { return t.estado().actual() == p && t.estado().espera_jugador(); }

// Either banner 8 or banner 9 at full size counts as the end. Both pointers are tested first
// because a banner may be absent.
bool final_crecido(const modojuego& t) {
  for (int n : {8, 9})
    if (t.banner(n) && t.banner(n)->visible() && t.banner(n)->scale_x() >= 1.0) return true;
  return false;
}

// Takes the pictures of one stage into a folder and counts what went wrong.
struct Photographer {
  velmora::platform::HeadlessStage& h;
  velmora::platform::sdl::OffscreenRenderer& renderer;
  std::filesystem::path carpeta;
  // Counts pictures not written, controls not found and moments not reached. Any of them turns the
  // exit status into 1, but the run goes on to the remaining pictures.
  int fallos = 0;

  // Draws the stage as it stands, without moving the clock, so the caller must have brought it to
  // the wanted moment. An empty text from the renderer means success.
  void foto(const std::string& nombre) {
    const std::string error = renderer.render_to_png(h.stage, carpeta / (nombre + ".png"));
    if (!error.empty()) std::cerr << nombre << ": " << error << "\n", ++fallos;
  }
  // Looks for the control below `en` and taps its centre in stage coordinates: with x 100 and
  // width 40 the tap lands at 120. A control that is missing or has no bounds is counted as a
  // failure and nothing is tapped.
  void toca(velmora::platform::DisplayObject& en, const std::string& control) {
    velmora::platform::DisplayObject* o = en.find(control);
    const auto b = o ? o->bounds_in(nullptr) : std::nullopt;
    if (!b) return std::cerr << "no control " << control << "\n", void(++fallos);
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    // Runs the work the tap made ready, so that a picture taken next shows its effect.
    h.loop.run_ready();
  }
  // Card `n` must exist, since its pointer is used untested. Unlike `toca`, this does not run the
  // loop afterwards.
  void toca_carta(modojuego& t, int n) {
    const auto b = t.carta(n)->clip().bounds_in(nullptr);
    if (b) h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
  }
  // The picture once `listo` holds.
  void fase(const char* nombre, const std::function<bool()>& listo) {
    // After a timeout no picture is taken, so a file with this name from this run always shows the
    // awaited moment.
    if (!espera(h, listo)) return std::cerr << "never reached " << nombre << "\n", void(++fallos);
    foto(nombre);
  }
};

// The menu must be showing on entry. Each page is opened from the menu and closed again before the
// next, because the four page buttons belong to the menu.
void fotografia_reglas(Photographer& f, velmora::tutorial::pantalla3& menu) {
  f.foto("reglas-menu");
  const std::pair<const char*, const char*> paginas[] = {{"fundamentos_bt", "reglas-fundamentos"},
                                                         {"puntuacion_bt", "reglas-puntuacion"},
                                                         {"unjugador_bt", "reglas-unjugador"},
                                                         {"multijugador_bt", "reglas-multijugador"}};
  for (const auto& [control, nombre] : paginas) {
    f.toca(*menu.pantalla(), control);
    f.foto(nombre);
    // The page is null when the tap opened none, and then there is nothing to go back from.
    if (menu.pagina()) f.toca(*menu.pagina(), "volverbt");
  }
}

bool banner_crecido(const modojuego& t, int n) { return t.banner(n)->visible() && t.banner(n)->scale_x() >= 1.0; }

// Plays the tutorial in its own order. Each `fase` waits for the state that the next taps need, so
// moving a tap ahead of its wait would send it to a step that is not expecting it.
void fotografia_tutorial(Photographer& f, modojuego& t) {
  f.fase("tutorial-paso0", [&] { return banner_crecido(t, 0); });
  f.fase("tutorial-paso1", [&] { return esperando(t, paso::primera_captura); });
  f.toca_carta(t, 24);
  f.toca_carta(t, 9);
  // Taken after two of the three cards, so the picture shows a selection still being made, before
  // the third card and the play button.
  f.foto("tutorial-paso1-seleccion");
  f.toca_carta(t, 12);
  f.toca(*t.pantalla(), "jugar_bt");
  f.fase("tutorial-paso2", [&] { return banner_crecido(t, 2); });
  f.fase("tutorial-paso3-texto3", [&] { return banner_crecido(t, 3); });
  f.fase("tutorial-paso3", [&] { return esperando(t, paso::poner_carta); });
  f.toca_carta(t, 1);
  f.toca(*t.pantalla(), "jugar_bt");
  f.fase("tutorial-paso5", [&] { return esperando(t, paso::renuncio); });
  f.toca_carta(t, 7);
  f.toca_carta(t, 18);
  f.foto("tutorial-paso5-seleccion");
  // This step is answered with the renuncio button, not the play button used in the other steps.
  f.toca(*t.pantalla(), "renunciar_bt");
  f.fase("tutorial-paso6", [&] { return esperando(t, paso::ultima_captura); });
  for (int n : {35, 29, 1}) f.toca_carta(t, n);
  f.toca(*t.pantalla(), "jugar_bt");
  f.fase("tutorial-paso7", [&] { return final_crecido(t); });
}

// Exit status: 0 when every picture was written.
int toma_fotos(const std::filesystem::path& carpeta) {
  namespace sdl = velmora::platform::sdl;
  // The folder comes first, so a bad destination ends the run before any assets are loaded.
  if (!velmora::tools::make_picture_folder("velmora-tutorial-shots", carpeta)) return 1;
  // Declared before the resources and the renderer so that it is destroyed after them.
  sdl::SdlLibrary sdl_lib(false);
  velmora::platform::Library library(velmora::platform::Library::default_asset_root());
  // Load errors are printed but do not stop the run or count in `fallos`.
  for (const std::string& e : library.load_all()) std::cerr << "library: " << e << "\n";
  sdl::RenderResources resources(library.asset_root());
  sdl::OffscreenRenderer renderer(resources, 500, 700, kScale);
  if (!sdl_lib.ok() || !renderer.ok()) {
    std::cerr << "velmora-tutorial-shots: " << sdl_lib.error() << renderer.error() << "\n";
    return 1;
  }
  velmora::platform::HeadlessStage h;
  // The stage gets a pointer to the fonts, so `resources` must outlive it; the order of
  // declaration sees to that.
  h.stage.set_text_measurer(&resources.fonts);
  Photographer f{h, renderer, carpeta};
  velmora::tutorial::pantalla3 menu(h.loop, library, [] {}, [] {});
  h.stage.add_child(menu.pantalla());
  fotografia_reglas(f, menu);
  f.toca(*menu.pantalla(), "formajuego_bt");
  // Null when the tap on the menu opened no tutorial; without it there is nothing left to picture.
  modojuego* t = menu.tutorial();
  if (!t) return std::cerr << "no tutorial\n", 1;
  fotografia_tutorial(f, *t);
  std::cout << "pictures in " << carpeta.string() << "\n";
  return f.fallos == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the rules menu, its pages and moments of the tutorial, offscreen.", "velmora-tutorial-shots"};
  std::string carpeta;
  velmora::tools::add_picture_folder(app, carpeta, "the pictures");
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  return velmora::tools::with_output_checked(app, toma_fotos(carpeta));
}
