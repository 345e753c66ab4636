// The velmora binary: reads the command line and hands over to one mode.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "shell/autoplay_mode.h"
#include "shell/render_sheets.h"
#include "shell/table_mode.h"

int main(int argc, char** argv) {
  using namespace velmora::shell;
  if (wants_autoplay_mode(argc, argv)) return run_autoplay_mode(argc, argv);
  if (wants_table_mode(argc, argv)) return run_table_mode(argc, argv);
  CLI::App app{"Velmora Escoba"};
  std::string sheets_dir;
  app.add_option("--render-sheets", sheets_dir,
                 "write deck-0.png, deck-1.png, deck-2.png and table.png into DIR (no display needed)")
      ->type_name("DIR");
  app.footer("Also: --table --seats 2|4 --strength facil|dificil (a window at a table)\n"
             "      --headless --autoplay --seats 2|4 --strength facil|dificil --games N --seed S [--log FILE]");
  CLI11_PARSE(app, argc, argv);
  if (!sheets_dir.empty()) return render_sheets(sheets_dir);
  std::cout << app.help();
  return 2;
}
