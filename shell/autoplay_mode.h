#pragma once
// `velmora --headless --autoplay --seats 2|4 --strength facil|dificil
// --games N --seed S [--log FILE] [--shots DIR]`: whole single-player games
// on the virtual clock with no display, the human seat played by a scripted
// finger through the stage's hit-testing. One line per game with its winner
// message; the game log (JSON Lines with `t`, the game's clock in ms) when
// asked; offscreen pictures of moments of the first game with --shots.
#include <cstdint>
#include <optional>
#include <string>

#include "rules/ajustes.h"

namespace velmora::shell {

struct AutoplayOptions {
  unsigned seats = 2;
  escoba::fuerza strength = escoba::fuerza::facil;
  int games = 1;
  std::uint64_t seed = 1;
  std::string log;    // empty: no log
  std::string shots;  // empty: no pictures
};

bool wants_autoplay_mode(int argc, char** argv);
// The options, or nothing with `error` set (or empty for --help).
std::optional<AutoplayOptions> parse_autoplay(int argc, char** argv, std::string& error);
int run_autoplay_mode(int argc, char** argv);
int run_autoplay(const AutoplayOptions& options);

}  // namespace velmora::shell
