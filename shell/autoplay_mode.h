#pragma once
// `velmora --headless --autoplay --seats 2|4 --strength facil|dificil
// --games N --seed S [--log FILE] [--shots DIR]`: whole single-player games
// on the virtual clock with no display, the human seat played by a scripted
// finger through the stage's hit-testing. One line per game with its winner
// message; the game log (JSON Lines with `t`, the game's clock in ms) when
// asked. With --shots the app hands the whole command over to the picture
// tool velmora-table-shots beside it, which plays the same games and takes
// pictures of moments of the first one.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/ajustes.h"

namespace velmora::platform {
class Stage;
}
namespace velmora::table {
class TableGame;
}

namespace velmora::shell {

struct AutoplayOptions {
  unsigned seats = 2;
  escoba::fuerza strength = escoba::fuerza::facil;
  int games = 1;
  std::uint64_t seed = 1;
  std::string log;    // empty: no log
  std::string shots;  // empty: no pictures
};

// --seats, --strength, --games, --seed and --log, as both the app and the
// picture tool read them; read() turns the texts into the options.
struct AutoplayCommandLine {
  AutoplayOptions options;
  std::string strength = "facil";
  std::string seed = "1";
  void add_to(CLI::App& app);
  // False with `error` set when the seed is not one.
  bool read(std::string& error);
};

// Looks at the first game while it is played; what it sees is its own affair.
class FirstGameWatcher {
 public:
  virtual ~FirstGameWatcher() = default;
  virtual void attach(platform::Stage& stage) = 0;
  virtual void look(table::TableGame& game) = 0;
  virtual void detach(platform::Stage& stage) = 0;
  // Not empty once the watcher failed, which fails the run.
  virtual const std::string& error() const = 0;
};

bool wants_autoplay_mode(int argc, char** argv);
// The options, or nothing with `error` set (or empty for --help).
std::optional<AutoplayOptions> parse_autoplay(int argc, char** argv, std::string& error);
int run_autoplay_mode(int argc, char** argv);
// The games of `options` (its `shots` aside), `watcher` on the first one.
int run_autoplay(const AutoplayOptions& options, FirstGameWatcher* watcher = nullptr);
// The picture tool's command line for the same games, pictures into `options.shots`.
std::vector<std::string> table_shots_arguments(const AutoplayOptions& options);

}  // namespace velmora::shell
