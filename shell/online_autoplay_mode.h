#pragma once
// `velmora --headless --autoplay --online --games N --seed S
// --id-token-file F [--log FILE] [--shots DIR]`: signs in to the game server
// of the settings with the ID token in F, enters group 1, sits in the first
// room with a free seat and plays N whole games there with a scripted
// finger, on the real clock and with no display. Exit 0 after N games; 1
// with a message when the server cannot be reached, the login is refused,
// the connection is lost or nothing happens for too long.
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
  int quiet_limit_s = 120;  // no progress this long is a failure
};

bool wants_online_autoplay_mode(int argc, char** argv);
std::optional<OnlineAutoplayOptions> parse_online_autoplay(int argc, char** argv, std::string& error);
int run_online_autoplay_mode(int argc, char** argv);

}  // namespace velmora::shell
