// velmora-table-shots [--seats 2|4] [--strength facil|dificil] [--games N]
// [--seed S] [--log FILE] DIR: the games of `velmora --headless --autoplay`,
// the same for the same options, with pictures of moments of the first one
// in DIR. Also run by `velmora --headless --autoplay ... --shots DIR`.
#include <cstdio>
#include <string>

#include "shell/autoplay_mode.h"
#include "tools/pictures/picture_folder.h"
#include "tools/pictures/table_shots.h"
#include "tools/tool_command_line.h"

int main(int argc, char** argv) {
  using namespace velmora;
  CLI::App app{"Plays whole games headless, as velmora --headless --autoplay does, and draws moments of the first one.",
               "velmora-table-shots"};
  shell::AutoplayCommandLine line;
  line.add_to(app);
  tools::add_picture_folder(app, line.options.shots, "the pictures of the first game");
  if (const auto code = tools::refuse_or_help(app, argc, argv)) return *code;
  std::string error;
  if (!line.read(error)) {
    std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), error.c_str());
    return 2;
  }
  tools::TableShots shots(line.options.shots);
  return tools::with_output_checked(app, shell::run_autoplay(line.options, &shots));
}
