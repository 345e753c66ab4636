// The command line of escoba-sim:
//   escoba-sim --players P1,P2[,P3,P4] --games N --seed S [--print] [--log FILE]
// Two policies sit at seats 1 and 3, four at seats 1 to 4.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace escoba::sim {

// How a seat chooses its moves and its renuncio claims.
enum class Policy { facil, dificil, random };

// The name used on the command line and in the game log.
const char* policy_name(Policy policy);

struct SimOptions {
  std::vector<Policy> players;  // one per seat in play, in seat order (2 or 4)
  std::int64_t games = 1;       // whole games to play, at least 1
  std::uint64_t seed = 0;       // game g (0-based) is played with seed + g
  bool print = false;           // print the first game move by move
  std::string log_path;         // JSON Lines game log; empty: none
};

// The outcome of reading a command line: options to run with, or a text to
// show and the exit code to leave with (0 for --help, 2 for a bad line).
struct ParsedCommandLine {
  bool run = false;
  SimOptions options;
  int exit_code = 0;
  std::string message;
};

ParsedCommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace escoba::sim
