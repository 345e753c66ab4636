#include "shell/autoplay_mode.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string_view>

#include "gamelog/json_lines_log.h"
#include "platform/sound/recording_sound.h"
#include "rules/random_source.h"
#include "shell/app_mode.h"
#include "shell/command_line.h"
#include "shell/table_shots.h"
#include "table/autoplay.h"

namespace velmora::shell {

bool wants_autoplay_mode(int argc, char** argv) { return names_flag(argc, argv, "--autoplay"); }

std::optional<AutoplayOptions> parse_autoplay(int argc, char** argv, std::string& error) {
  AutoplayOptions o;
  std::string strength = "facil";
  CLI::App app{"Velmora Escoba: whole games on the virtual clock, the human seat played by a scripted finger"};
  bool headless_flag = false;
  app.add_flag("--headless", headless_flag, "no display (required)")->required();
  bool autoplay_flag = false;
  app.add_flag("--autoplay", autoplay_flag, "play whole games by themselves")->required();
  add_table_kind(app, o.seats, strength);
  app.add_option("--games", o.games, "games to play")->check(CLI::Range(1, 1000000));
  std::string seed = "1";
  app.add_option("--seed", seed, "seed of every draw, 0 to 18446744073709551615")->type_name("S");
  app.add_option("--log", o.log, "write the game log (JSON Lines) to FILE")->type_name("FILE")->check(kNotEmpty);
  app.add_option("--shots", o.shots, "write pictures of the first game into DIR")->type_name("DIR")->check(kNotEmpty);
  if (!parse_command_line(app, argc, argv, error)) return std::nullopt;
  const std::optional<std::uint64_t> read = escoba::seed_from_text(seed);
  if (!read) {
    error = "--seed: '" + seed + "' is not a whole number from 0 to 18446744073709551615";
    return std::nullopt;
  }
  o.seed = *read;
  o.strength = read_strength(strength);
  return o;
}

int run_autoplay_mode(int argc, char** argv) {
  std::string error;
  const std::optional<AutoplayOptions> o = parse_autoplay(argc, argv, error);
  if (!o) return refused_command_line(error);
  return run_autoplay(*o);
}

int run_autoplay(const AutoplayOptions& o) {
  std::ofstream log_file;
  if (!o.log.empty()) {
    log_file.open(o.log, std::ios::out | std::ios::trunc);
    if (!log_file) {
      std::cerr << "velmora: cannot write the log " << o.log << "\n";
      return 1;
    }
  }
  platform::Library library(platform::Library::default_asset_root());
  for (const std::string& problem : library.load_all()) std::cerr << "velmora: " << problem << "\n";
  escoba::seeded_random deal(o.seed);
  escoba::seeded_random finger(o.seed ^ 0x9e3779b97f4a7c15ULL);
  const table::TableGame* current = nullptr;
  escoba::json_lines_log writer(log_file, [&current] { return current ? current->log_time() : 0.0; });
  std::unique_ptr<TableShots> shots = o.shots.empty() ? nullptr : std::make_unique<TableShots>(o.shots);
  if (shots && !shots->error().empty()) return 1;

  // The app itself, silent and without a display, starts every game from its
  // options screen: each is counted in the local statistics like any other.
  platform::HeadlessStage headless;
  platform::RecordingSound silence(false);
  DesktopApp desktop(headless.loop, headless.stage, library, silence, deal, false,
                     [](const std::string& line) { std::cerr << "velmora: " << line << "\n"; });
  velmora& app = *desktop.app;
  app.juego.opciones.ajustes = escoba::ajustes_un_jugador(o.seats, o.strength);
  app.arranca();
  headless.loop.run_ready();

  double virtual_total = 0, real_total = 0;
  int unfinished = 0;
  for (int game = 1; game <= o.games; ++game) {
    if (shots && game == 1) shots->attach(headless.stage);
    table::AutoplayGame g{headless, library, app.juego.opciones, deal, finger, o.log.empty() ? nullptr : &writer, game,
                          [&current](const table::TableGame& t) { current = &t; }, {}, {}};
    g.start = [&app](std::function<void(table::TableGame&)> before, std::function<void()> at_end) -> table::TableGame& {
      app.cargaopciones();
      return app.comienza_partida({std::move(before), std::move(at_end)});
    };
    if (shots && game == 1) g.each_step = [&shots](table::TableGame& t) { shots->look(t); };
    const auto started = std::chrono::steady_clock::now();
    const table::AutoplayReport r = table::autoplay(g);
    const double real_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    current = nullptr;
    if (shots && game == 1) shots->detach(headless.stage);
    virtual_total += static_cast<double>(r.virtual_ms);
    real_total += real_ms;
    if (!r.finished) ++unfinished;
    std::cout << "partida " << game << ": " << (r.finished ? r.mensaje : std::string("SIN TERMINAR")) << "\n";
  }
  if (log_file.is_open() && !(writer.ok() && log_file.flush())) {
    std::cerr << "velmora: the log " << o.log << " could not be written in full\n";
    return 1;
  }
  if (shots && !shots->error().empty()) return 1;
  std::fprintf(stderr, "%d partidas: %.0f ms de reloj virtual y %.1f ms reales por partida\n", o.games,
               virtual_total / o.games, real_total / o.games);
  return unfinished == 0 ? 0 : 1;
}

}  // namespace velmora::shell
