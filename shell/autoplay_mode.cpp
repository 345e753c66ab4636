/*
 * Plays whole games without a display, one result line each on standard output, with problems and
 * averages on standard error. run_autoplay_mode() parses the command, then either hands it to the
 * picture tool or calls run_autoplay(). That builds the library, stage and app once and calls
 * play_game() in a loop. The random streams and the app carry their state from one game to the
 * next, so a later game depends on those before it and cannot be replayed alone from the seed.
 */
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
#include "shell/tool_hand_over.h"
#include "table/autoplay.h"

namespace velmora::shell {

bool wants_autoplay_mode(int argc, char** argv) { return names_flag(argc, argv, "--autoplay"); }

void AutoplayCommandLine::add_to(CLI::App& app) {
  add_table_kind(app, options.seats, strength);
  // The lower bound matters: run_autoplay() divides its totals by the number of games.
  app.add_option("--games", options.games, "games to play")->check(CLI::Range(1, 1000000));
  app.add_option("--seed", seed, "seed of every draw, 0 to 18446744073709551615")->type_name("S");
  app.add_option("--log", options.log, "write the game log (JSON Lines) to FILE")->type_name("FILE")->check(kNotEmpty);
}

// Must follow a successful parse, because add_to() binds the strength and seed as texts. Until
// then options.strength and options.seed hold their defaults, and a bad seed leaves both that way.
bool AutoplayCommandLine::read(std::string& error) {
  const std::optional<std::uint64_t> read = escoba::seed_from_text(seed);
  if (!read) {
    error = "--seed: '" + seed + "' is not a whole number from 0 to 18446744073709551615";
    return false;
  }
  options.seed = *read;
  options.strength = read_strength(strength);
  return true;
}

std::optional<AutoplayOptions> parse_autoplay(int argc, char** argv, std::string& error) {
  CLI::App app{"Velmora Escoba: whole games on the virtual clock, the human seat played by a scripted finger"};
  bool headless_flag = false;
  app.add_flag("--headless", headless_flag, "no display (required)")->required();
  bool autoplay_flag = false;
  app.add_flag("--autoplay", autoplay_flag, "play whole games by themselves")->required();
  // The parser keeps references to this object and to the two flags, so they have to live until
  // the parse is over.
  AutoplayCommandLine line;
  line.add_to(app);
  app.add_option("--shots", line.options.shots, "write pictures of the first game into DIR (by velmora-table-shots)")
      ->type_name("DIR")
      ->check(kNotEmpty);
  // read() is skipped when the parse fails, which keeps the parser's own error, or the empty one
  // for --help.
  if (!parse_command_line(app, argc, argv, error) || !line.read(error)) return std::nullopt;
  return line.options;
}

// With 4 seats, 3 games, seed 7, no log and shots `pics`, the list is --seats 4, --strength and
// its text, --games 3, --seed 7, -- and pics. The `--` ends the options, so a folder name
// beginning with a dash is not read as one.
std::vector<std::string> table_shots_arguments(const AutoplayOptions& o) {
  std::vector<std::string> a{"--seats",  std::to_string(o.seats), "--strength", std::string(escoba::texto(o.strength)),
                             "--games",  std::to_string(o.games), "--seed",     std::to_string(o.seed)};
  if (!o.log.empty()) a.insert(a.end(), {"--log", o.log});
  a.insert(a.end(), {"--", o.shots});
  return a;
}

int run_autoplay_mode(int argc, char** argv) {
  std::string error;
  const std::optional<AutoplayOptions> o = parse_autoplay(argc, argv, error);
  if (!o) return refused_command_line(error);
  if (!o->shots.empty()) return hand_over_to_tool("velmora-table-shots", table_shots_arguments(*o));
  return run_autoplay(*o);
}

namespace {

// What every game of a run is played on.
struct AutoplayRun {
  platform::HeadlessStage& headless;
  const platform::Library& library;
  velmora& app;
  escoba::seeded_random& deal;
  escoba::seeded_random& finger;
  escoba::json_lines_log* writer;  // null: no log
  // A reference to the pointer in run_autoplay() that the log's clock reads, so setting it here
  // changes the time written to the log.
  const table::TableGame*& current;
};

struct PlayedGame {
  table::AutoplayReport report;
  double real_ms = 0;
};

PlayedGame play_game(AutoplayRun& run, int game, FirstGameWatcher* watcher) {
  if (watcher) watcher->attach(run.headless.stage);
  table::AutoplayGame g{run.headless, run.library, run.app.juego.opciones, run.deal, run.finger, run.writer, game,
                        [&current = run.current](const table::TableGame& t) { current = &t; }, {}, {}};
  g.start = [&app = run.app](std::function<void(table::TableGame&)> before,
                             std::function<void()> at_end) -> table::TableGame& {
    app.cargaopciones();
    return app.comienza_partida({std::move(before), std::move(at_end)});
  };
  if (watcher) g.each_step = [watcher](table::TableGame& t) { watcher->look(t); };
  // Real time covers starting the game and the watcher's looks, but not attaching or detaching it.
  const auto started = std::chrono::steady_clock::now();
  PlayedGame played{table::autoplay(g)};
  played.real_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The table must not be read once its game is over; with null the log's clock gives 0.0.
  run.current = nullptr;
  if (watcher) watcher->detach(run.headless.stage);
  return played;
}

}  // namespace

int run_autoplay(const AutoplayOptions& o, FirstGameWatcher* watcher) {
  std::ofstream log_file;
  if (!o.log.empty()) {
    // Opened before anything is loaded, so an unwritable path fails before a game is played. An
    // existing log is emptied.
    log_file.open(o.log, std::ios::out | std::ios::trunc);
    if (!log_file) {
      std::cerr << "velmora: cannot write the log " << o.log << "\n";
      return 1;
    }
  }
  platform::Library library(platform::Library::default_asset_root());
  for (const std::string& problem : library.load_all()) std::cerr << "velmora: " << problem << "\n";
  escoba::seeded_random deal(o.seed);
  // The finger has its own stream, so the number of draws it makes does not shift the cards dealt.
  // The XOR with a non-zero constant keeps the two seeds different for any seed: 1 becomes
  // 0x9e3779b97f4a7c14.
  escoba::seeded_random finger(o.seed ^ 0x9e3779b97f4a7c15ULL);
  const table::TableGame* current = nullptr;
  // Built even without a log, but then the run gets a null writer. The clock looks up `current` at
  // each call because the table changes with each game.
  escoba::json_lines_log writer(log_file, [&current] { return current ? current->log_time() : 0.0; });
  if (watcher && !watcher->error().empty()) return 1;

  // The app itself, silent and without a display, starts every game from its
  // options screen: each is counted in the local statistics like any other.
  platform::HeadlessStage headless;
  platform::RecordingSound silence(false);
  // The app draws from the same `deal` stream as the games. Notifications are off here, and the
  // defaults keep statistics on and the network off.
  DesktopApp desktop(headless.loop, headless.stage, library, silence, deal, false,
                     [](const std::string& line) { std::cerr << "velmora: " << line << "\n"; });
  desktop.app->juego.opciones.ajustes = escoba::ajustes_un_jugador(o.seats, o.strength);
  desktop.app->arranca();
  // Lets work that start-up left ready on the loop finish before the first game begins.
  headless.loop.run_ready();

  AutoplayRun run{headless, library, *desktop.app, deal, finger, o.log.empty() ? nullptr : &writer, current};
  double virtual_total = 0, real_total = 0;
  int unfinished = 0;
  for (int game = 1; game <= o.games; ++game) {
    const PlayedGame played = play_game(run, game, game == 1 ? watcher : nullptr);
    virtual_total += static_cast<double>(played.report.virtual_ms);
    real_total += played.real_ms;
    // An unfinished game does not stop the run; its times still count in the averages, and the
    // exit code becomes 1.
    if (!played.report.finished) ++unfinished;
    std::cout << "partida " << game << ": "
              << (played.report.finished ? played.report.mensaje : std::string("SIN TERMINAR")) << "\n";
  }
  // The flush brings out write errors still hidden in the stream's buffer, such as a full disk.
  if (log_file.is_open() && !(writer.ok() && log_file.flush())) {
    std::cerr << "velmora: the log " << o.log << " could not be written in full\n";
    return 1;
  }
  // A watcher that fails during the first game does not cut the run short; the failure shows here,
  // in the exit code.
  if (watcher && !watcher->error().empty()) return 1;
  // Averages per game: 3 games taking 90000 virtual ms in total print 30000.
  std::fprintf(stderr, "%d partidas: %.0f ms de reloj virtual y %.1f ms reales por partida\n", o.games,
               virtual_total / o.games, real_total / o.games);
  return unfinished == 0 ? 0 : 1;
}

}  // namespace velmora::shell
