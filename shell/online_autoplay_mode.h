#pragma once
// `velmora --headless --autoplay --online --games N --seed S
// --id-token-file F [--log FILE] [--time-scale K]`: signs in to the game
// server of the settings with the ID token in F, enters group 1, sits in the
// first room with a free seat and plays N whole games there with a scripted
// finger, with no display. `--log` writes the games as this device saw them
// (docs/game-log.md); the in-game chat it is shown goes to the output. The app's clock runs K times faster than the wall
// clock (default 1: the real clock); the server's time limits do not. Exit 0
// after N games; 1 with a message when the server cannot be reached, the
// login is refused, the connection is lost, a game ends early (a leave, an
// expulsion), the log cannot follow a game, or nothing happens for too long.
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::shell {

struct OnlineAutoplayOptions {
  int games = 1;
  std::uint64_t seed = 1;
  std::string id_token_file;
  std::string log;    // empty: no log
  std::string shots;  // empty: no pictures
  int quiet_limit_s = 120;  // wall-clock seconds without progress: a failure
  double time_scale = 1;    // app ms per wall-clock ms
};

bool wants_online_autoplay_mode(int argc, char** argv);
std::optional<OnlineAutoplayOptions> parse_online_autoplay(int argc, char** argv, std::string& error);
int run_online_autoplay_mode(int argc, char** argv);

}  // namespace velmora::shell
