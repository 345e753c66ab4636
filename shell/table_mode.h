#pragma once
// `velmora --table --seats 2|4 --strength facil|dificil`: a window straight
// at a single-player table, with sound and the local statistics. The
// end-of-game button starts a new game; the exit dialog's yes closes the window.
#include <optional>
#include <string>

#include "rules/ajustes.h"

namespace velmora::shell {

struct TableModeOptions {
  unsigned seats = 2;
  escoba::fuerza strength = escoba::fuerza::facil;
  bool quit_after_first_frame = false;  // start-up timing
};

bool wants_table_mode(int argc, char** argv);
std::optional<TableModeOptions> parse_table_mode(int argc, char** argv, std::string& error);
int run_table_mode(int argc, char** argv);

}  // namespace velmora::shell
