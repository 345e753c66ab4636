#pragma once
// A single-player table on the virtual clock with the headless stage and the
// app's own library, the sounds it plays recorded by name.
#include <memory>
#include <string>
#include <vector>

#include "gamelog/game_event_sink.h"
#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "rules/random_source.h"
#include "table/table_game.h"

namespace velmora::table::testing {

struct TableFixture {
  explicit TableFixture(unsigned seats = 2, escoba::fuerza strength = escoba::fuerza::dificil)
      : library(platform::Library::default_asset_root()) {
    library.load_all();
    settings.ajustes = escoba::ajustes_un_jugador(seats, strength);
  }

  // Starts a game whose draws come from `rnd`; its events go to `sink`.
  TableGame& start(escoba::random_source& rnd, escoba::game_event_sink* sink = nullptr) {
    TableHooks hooks;
    hooks.play_sound = [this](std::string_view name, double volume) {
      sounds.emplace_back(name);
      volumes.push_back(volume);
    };
    hooks.count_started = [this](const escoba::ajustes_partida&) { ++played; };
    hooks.count_won = [this](const escoba::ajustes_partida&) { ++won; };
    hooks.exited = [this] { ++exits; };
    hooks.end_pressed = [this] { ++results; };
    game = std::make_unique<TableGame>(h.stage, library, rnd, settings, hooks);
    game->set_sink(sink, 1);
    started_at = h.loop.now();
    game->comienza_fn();
    return *game;
  }

  void advance(platform::TimeMs ms) { h.loop.advance(ms); }
  // Ms since the game started.
  platform::TimeMs clock() const { return h.loop.now() - started_at; }
  // Advances to `ms` after the start of the game.
  void advance_to(platform::TimeMs ms) {
    if (ms > clock()) h.loop.advance(ms - clock());
  }
  int count_sound(const std::string& name) const {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
  }

  platform::HeadlessStage h;
  platform::Library library;
  TableSettings settings;
  std::unique_ptr<TableGame> game;
  platform::TimeMs started_at = 0;
  std::vector<std::string> sounds;
  std::vector<double> volumes;
  int played = 0, won = 0, exits = 0, results = 0;
};

}  // namespace velmora::table::testing
