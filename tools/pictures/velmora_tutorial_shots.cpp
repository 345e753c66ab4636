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
  for (int i = 0; i < 2000; ++i) {
    if (listo()) return true;
    h.loop.advance(20);
  }
  return false;
}

bool esperando(const modojuego& t, paso p) { return t.estado().actual() == p && t.estado().espera_jugador(); }

bool final_crecido(const modojuego& t) {
  for (int n : {8, 9})
    if (t.banner(n) && t.banner(n)->visible() && t.banner(n)->scale_x() >= 1.0) return true;
  return false;
}

// Exit status: 0 when every picture was written.
int toma_fotos(const std::filesystem::path& carpeta) {
  namespace sdl = velmora::platform::sdl;
  if (!velmora::tools::make_picture_folder("velmora-tutorial-shots", carpeta)) return 1;

  sdl::SdlLibrary sdl_lib(false);
  velmora::platform::Library library(velmora::platform::Library::default_asset_root());
  for (const std::string& e : library.load_all()) std::cerr << "library: " << e << "\n";
  sdl::RenderResources resources(library.asset_root());
  sdl::OffscreenRenderer renderer(resources, 500, 700, kScale);
  if (!sdl_lib.ok() || !renderer.ok()) {
    std::cerr << "velmora-tutorial-shots: " << sdl_lib.error() << renderer.error() << "\n";
    return 1;
  }
  velmora::platform::HeadlessStage h;
  h.stage.set_text_measurer(&resources.fonts);
  int fallos = 0;
  auto foto = [&](const std::string& nombre) {
    const std::string error = renderer.render_to_png(h.stage, carpeta / (nombre + ".png"));
    if (!error.empty()) std::cerr << nombre << ": " << error << "\n", ++fallos;
  };
  auto toca = [&](velmora::platform::DisplayObject& en, const std::string& control) {
    velmora::platform::DisplayObject* o = en.find(control);
    const auto b = o ? o->bounds_in(nullptr) : std::nullopt;
    if (!b) return std::cerr << "no control " << control << "\n", void(++fallos);
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    h.loop.run_ready();
  };

  velmora::tutorial::pantalla3 menu(h.loop, library, [] {}, [] {});
  h.stage.add_child(menu.pantalla());
  foto("reglas-menu");
  const std::pair<const char*, const char*> paginas[] = {{"fundamentos_bt", "reglas-fundamentos"},
                                                         {"puntuacion_bt", "reglas-puntuacion"},
                                                         {"unjugador_bt", "reglas-unjugador"},
                                                         {"multijugador_bt", "reglas-multijugador"}};
  for (const auto& [control, nombre] : paginas) {
    toca(*menu.pantalla(), control);
    foto(nombre);
    if (menu.pagina()) toca(*menu.pagina(), "volverbt");
  }

  toca(*menu.pantalla(), "formajuego_bt");
  modojuego* t = menu.tutorial();
  if (!t) return std::cerr << "no tutorial\n", 1;
  auto toca_carta = [&](int n) {
    const auto b = t->carta(n)->clip().bounds_in(nullptr);
    if (b) h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
  };
  auto fase = [&](const char* nombre, const std::function<bool()>& listo) {
    if (!espera(h, listo)) return std::cerr << "never reached " << nombre << "\n", void(++fallos);
    foto(nombre);
  };
  fase("tutorial-paso0", [&] { return t->banner(0)->visible() && t->banner(0)->scale_x() >= 1.0; });
  fase("tutorial-paso1", [&] { return esperando(*t, paso::primera_captura); });
  toca_carta(24);
  toca_carta(9);
  foto("tutorial-paso1-seleccion");
  toca_carta(12);
  toca(*t->pantalla(), "jugar_bt");
  fase("tutorial-paso2", [&] { return t->banner(2)->visible() && t->banner(2)->scale_x() >= 1.0; });
  fase("tutorial-paso3-texto3", [&] { return t->banner(3)->visible() && t->banner(3)->scale_x() >= 1.0; });
  fase("tutorial-paso3", [&] { return esperando(*t, paso::poner_carta); });
  toca_carta(1);
  toca(*t->pantalla(), "jugar_bt");
  fase("tutorial-paso5", [&] { return esperando(*t, paso::renuncio); });
  toca_carta(7);
  toca_carta(18);
  foto("tutorial-paso5-seleccion");
  toca(*t->pantalla(), "renunciar_bt");
  fase("tutorial-paso6", [&] { return esperando(*t, paso::ultima_captura); });
  for (int n : {35, 29, 1}) toca_carta(n);
  toca(*t->pantalla(), "jugar_bt");
  fase("tutorial-paso7", [&] { return final_crecido(*t); });
  std::cout << "pictures in " << carpeta.string() << "\n";
  return fallos == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the rules menu, its pages and moments of the tutorial, offscreen.", "velmora-tutorial-shots"};
  std::string carpeta;
  velmora::tools::add_picture_folder(app, carpeta, "the pictures");
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  return toma_fotos(carpeta);
}
