/*
 * Runs a single-player table in its own window, from the command line to the end of the event
 * loop. The options are parsed first, then SDL and the assets are checked, and a failure in any of
 * these ends the run before a window exists. One heap object holds the loop, stage, library,
 * sound, statistics and current game, and the hooks built from it let the table play sounds, count
 * results, start another game or quit the loop. Sound and statistics must be in place before the
 * first game, since the hooks use them unchecked.
 */
#include "shell/table_mode.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string_view>

#include "accounts/local_statistics.h"
#include "platform/display/asset_location.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/real_event_loop.h"
#include "platform/random/system_random.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sound/sdl_mixer_sound.h"
#include "shell/command_line.h"
#include "shell/window_keys.h"
#include "table/table_game.h"

namespace velmora::shell {

bool wants_table_mode(int argc, char** argv) { return names_flag(argc, argv, "--table"); }

std::optional<TableModeOptions> parse_table_mode(int argc, char** argv, std::string& error) {
  TableModeOptions o;
  std::string strength = "facil";
  CLI::App app{"Velmora Escoba: a single-player table in a window"};
  bool table_flag = false;
  app.add_flag("--table", table_flag, "open a window at a table")->required();
  add_table_kind(app, o.seats, strength);
  app.add_flag("--quit-after-first-frame", o.quit_after_first_frame, "close once the first frame is shown");
  if (!parse_command_line(app, argc, argv, error)) return std::nullopt;
  // With `--table --seats 4`, `strength` still holds "facil" here, so the default level goes
  // through the same conversion as a typed one.
  o.strength = read_strength(strength);
  return o;
}

namespace {

// What a window at a table needs, alive for as long as the window is open.
struct TableWindow {
  // Members are destroyed in reverse order, so the loop, which the stage is built on, goes last
  // and the game first.
  platform::RealEventLoop loop;
  platform::Stage stage{loop};
  platform::Library library{platform::Library::default_asset_root()};
  platform::SystemRandom random;
  table::TableSettings settings;
  std::unique_ptr<platform::SdlMixerSound> sound;
  std::unique_ptr<accounts::LocalStatistics> statistics;
  std::unique_ptr<table::TableGame> game;

  table::TableHooks hooks() {
    table::TableHooks h;
    h.play_sound = [this](std::string_view name, double volume) { sound->play(name, volume); };
    h.count_started = [this](const escoba::ajustes_partida& a) {
      statistics->count_started(escoba::texto(a.dificultad), escoba::texto(a.tipounjugador));
    };
    h.count_won = [this](const escoba::ajustes_partida& a) {
      statistics->count_won(escoba::texto(a.dificultad), escoba::texto(a.tipounjugador));
    };
    h.exited = [this] { loop.quit(); };
    h.end_pressed = [this] { nueva_partida(); };
    return h;
  }

  void nueva_partida() {
    // Assignment alone would build the new game on the stage before destroying the old one.
    game.reset();
    game = std::make_unique<table::TableGame>(stage, library, random, settings, hooks());
    game->comienza_fn();
  }
};

}  // namespace

int run_table_mode(int argc, char** argv) {
  std::string error;
  const std::optional<TableModeOptions> o = parse_table_mode(argc, argv, error);
  if (!o) return refused_command_line(error);
  // Declared before everything that uses SDL, so it is destroyed after the window, the resources
  // and the sound.
  platform::sdl::SdlLibrary sdl(true);
  if (!sdl.ok()) {
    std::cerr << "velmora: " << sdl.error() << "\n";
    return 1;
  }
  if (const std::string missing = platform::missing_assets(platform::Library::default_asset_root()); !missing.empty()) {
    std::cerr << "velmora: " << missing << "\n";
    return 1;
  }
  auto w = std::make_unique<TableWindow>();
  // Load problems are only reported; unlike missing assets, they don't stop the run.
  for (const std::string& problem : w->library.load_all()) std::cerr << "velmora: " << problem << "\n";
  w->settings.ajustes = escoba::ajustes_un_jugador(o->seats, o->strength);
  // Tasks from the sound object are posted to the loop, which outlives it.
  w->sound = std::make_unique<platform::SdlMixerSound>([&w](std::function<void()> task) { w->loop.post(std::move(task)); });
  if (!w->sound->available()) std::cerr << "velmora: no sound: " << w->sound->error() << "\n";
  std::string store_error;
  w->statistics = std::make_unique<accounts::LocalStatistics>(accounts::LocalStatistics::open(store_error));
  if (!store_error.empty()) std::cerr << "velmora: statistics kept in memory: " << store_error << "\n";
  platform::sdl::RenderResources resources(platform::Library::default_asset_root());
  platform::sdl::SdlWindow window(w->loop, w->stage, resources, {.title = "Velmora Escoba", .quit_after_first_frame = o->quit_after_first_frame, .icon = "ui/escudo.svg"});
  if (!window.ok()) {
    std::cerr << "velmora: no window: " << window.error() << "\n";
    return 1;
  }
  // Esc and the close button at the table ask first, with the exit dialog.
  WindowKeys keys(w->stage, [&w] { return w->game.get(); });
  window.set_on_key([&keys](const platform::KeyEvent& e) { keys.key(e); });
  // When the game accepts the exit request the loop keeps running, and the `exited` hook quits it
  // later; with no game, or a refused request, closing quits at once.
  window.set_on_close([&w] {
    if (!w->game || !w->game->request_exit()) w->loop.quit();
  });
  w->nueva_partida();
  w->loop.run();
  // The window is destroyed before `w`, so without this the game would outlive it.
  w->game.reset();
  return 0;
}

}  // namespace velmora::shell
