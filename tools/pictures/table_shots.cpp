/*
 * Watches an automatically played game and writes a PNG the first time each chosen moment turns
 * up. `look` compares timers, banners and hands with the moments still wanted, while the pointer
 * handler set in `attach` catches the score table and the end of the game just before their
 * buttons are pressed. All pictures go through `take`, which shares the set of names already taken
 * and the first error. Once the flying card has been pictured, quiet spells are used to open and
 * close the exit dialog and the options.
 */
#include "tools/pictures/table_shots.h"

#include <iostream>

#include "platform/display/library.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "rules/mensajes.h"
#include "table/exit_dialog.h"
#include "table/options_sheet.h"

namespace velmora::tools {

namespace {
constexpr double kScale = 1.5;

// A full-size banner is not enough: the stars must be out as well, so a banner without them is
// passed over.
bool banner_grown(const table::TableGame& game) {
  for (const table::Banner* b : game.banners())
    if (b->object()->scale_x() >= 1 && !game.estrellas().empty()) return true;
  return false;
}

// The banner that turns down a selection not adding up to 15, fully grown.
bool refusal_grown(const table::TableGame& game) {
  for (const table::Banner* b : game.banners())
    if (b->object()->scale_x() >= 1 && b->message() == escoba::kNoSuman15) return true;
  return false;
}

std::size_t seats(const table::TableGame& game) { return game.partida().numjugadores(); }

std::size_t cards_in_hands(const table::TableGame& game) {
  std::size_t n = 0;
  for (int s = 1; s <= 4; ++s) n += game.mano_vista(s).size();
  return n;
}

// A missing or hidden button is skipped silently, so callers check afterwards whether the dialog
// really opened.
void press(platform::Stage& stage, platform::DisplayObject* button) {
  if (!button || !button->visible()) return;
  if (auto b = button->bounds_in(nullptr)) stage.touch(b->x + b->width / 2, b->y + b->height / 2);
}

bool quiet(table::TableGame& game) {
  const auto& t = game.timers();
  return !game.touchable() && game.banners().empty() && !game.dialogo() && !game.opciones() &&
         !t.timedespl2.running() && !t.timedespl3.running() && game.mesa_vista().size() >= 3;
}
}  // namespace

// The renderer is built on `*resources_`, so the resources have to stay declared before it in the
// class. Failures are recorded through `fail` instead of thrown; the caller reads them from
// `error()`.
TableShots::TableShots(std::filesystem::path folder)
    : folder_(std::move(folder)),
      sdl_(std::make_unique<platform::sdl::SdlLibrary>(false)),
      resources_(std::make_unique<platform::sdl::RenderResources>(platform::Library::default_asset_root())),
      renderer_(std::make_unique<platform::sdl::OffscreenRenderer>(*resources_, 500, 700, kScale)) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    fail("cannot make the folder " + folder_.string() + ": " + ec.message());
  } else if (!sdl_->ok() || !renderer_->ok()) {
    fail("no offscreen pictures: " + sdl_->error() + renderer_->error());
  }
}

void TableShots::fail(const std::string& error) {
  std::cerr << "velmora-table-shots: " << error << "\n";
  if (error_.empty()) error_ = error;
}

// Defined here because the header only forward-declares the SDL types, and the unique_ptr members
// need them complete to delete them.
TableShots::~TableShots() = default;

void TableShots::attach(platform::Stage& stage) {
  stage.set_text_measurer(&resources_->fonts);
  // The finger reaches the button before it presses it, so the picture shows it as it was.
  stage.set_on_pointer_move([this, &stage](const platform::PointerEvent& e) {
    if (!e.target) return;
    if (e.target->name() == "siguientebt") take(stage, "puntos");
    if (e.target->name() == "finbt") take(stage, "final");
  });
}

// The handler captures `this` and the measurer points into `resources_`, so both must go before
// this object does.
void TableShots::detach(platform::Stage& stage) {
  stage.clear_handler(platform::PointerKind::Move);
  stage.set_text_measurer(nullptr);
}

void TableShots::take(platform::Stage& stage, const std::string& name) {
  if (taken_.count(name) || !error_.empty()) return;
  // The name is recorded before rendering, so a picture that fails is not tried again.
  taken_.insert(name);
  const std::string error = renderer_->render_to_png(stage, folder_ / (name + ".png"));
  if (!error.empty()) fail((folder_ / (name + ".png")).string() + ": " + error);
}

void TableShots::look(table::TableGame& game) {
  table::TableScreen* screen = game.pantallados();
  if (!screen) return;
  platform::Stage& stage = screen->stage();
  auto& t = game.timers();
  // More than two cards a seat means the third round of the deal has begun: with 4 seats, at least
  // 9 cards are in hands.
  if (t.timedespl2.running() && t.timedespl2.current_count() == 10 && cards_in_hands(game) > 2 * seats(game))
    take(stage, "reparto");
  if (t.timedespl3.running() && t.timedespl3.current_count() == 10 && game.mesa_vista().size() >= 4)
    take(stage, "jugada");
  if (t.timeamonton.running() && game.bordes() >= 3 && game.partida().turno != 1) take(stage, "captura");
  if (banner_grown(game)) take(stage, "banner");
  if (refusal_grown(game)) take(stage, "rechazo");
  look_at_dialogs(game);
}

void TableShots::look_at_dialogs(table::TableGame& game) {
  if (!taken_.count("jugada") || !quiet(game)) return;
  table::TableScreen& screen = *game.pantallados();
  platform::Stage& stage = screen.stage();
  if (!taken_.count("salir")) {
    press(stage, &screen.homebt());
    // If no dialog came up, "salir" is still not taken and a later look tries again.
    if (!game.dialogo()) return;
    take(stage, "salir");
    press(stage, game.dialogo()->object().find("nobt"));
    return;
  }
  if (taken_.count("opciones")) return;
  press(stage, &screen.confbt());
  if (!game.opciones()) return;
  take(stage, "opciones");
  press(stage, game.opciones()->object().find("comienza"));
}

}  // namespace velmora::tools
