// The velmora binary: reads the command line and hands over to one mode.
// With no arguments (or only the app's own flags) it is the game.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <string_view>

#include "shell/app_mode.h"
#include "shell/autoplay_mode.h"
#include "shell/command_line.h"
#include "shell/online_autoplay_mode.h"
#include "shell/table_mode.h"
#include "shell/tool_hand_over.h"

namespace {

// True with no arguments at all, since the loop starts after the program name. A single other
// argument, even next to `--quit-after-first-frame`, makes it false.
bool wants_app_mode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) != "--quit-after-first-frame") return false;
  return true;
}

int run(int argc, char** argv) {
  using namespace velmora::shell;
  // The first mode that claims the arguments gets them whole and untouched; the parser below sees
  // only command lines that none of these took.
  if (wants_app_mode(argc, argv)) return run_app_mode(argc, argv);
  if (wants_online_autoplay_mode(argc, argv)) return run_online_autoplay_mode(argc, argv);
  if (wants_autoplay_mode(argc, argv)) return run_autoplay_mode(argc, argv);
  if (wants_table_mode(argc, argv)) return run_table_mode(argc, argv);
  CLI::App app{"Velmora Escoba: with no arguments, the game in a window", "velmora"};
  bool version = false;
  app.add_flag("--version", version, "print the version and exit");
  std::string sheets_dir, menu_dir;
  app.add_option("--render-sheets", sheets_dir,
                 "write deck-0.png, deck-1.png, deck-2.png and table.png into DIR (by velmora-deck-sheets)")
      ->type_name("DIR")
      ->check(kNotEmpty);
  app.add_option("--render-menu", menu_dir,
                 "write pictures of the loader, the menu and the options screen into DIR (by velmora-menu-shots)")
      ->type_name("DIR")
      ->check(kNotEmpty);
  // The parser does not know these options, because the modes above handle them, so the help has
  // to list them by hand.
  app.footer("Also: --quit-after-first-frame (the game, closed once the menu is on screen)\n"
             "      --table --seats 2|4 --strength facil|dificil (a window at a table)\n"
             "      --headless --autoplay --seats 2|4 --strength facil|dificil --games N --seed S [--log FILE] [--shots DIR]");
  std::string error;
  if (!parse_command_line(app, argc, argv, error)) return refused_command_line(error);
  if (version) {
    std::cout << "velmora " << VELMORA_VERSION << "\n";
    return 0;
  }
  // `kNotEmpty` refuses an empty DIR, so an empty string here means the option was not given. When
  // both are given, the sheets win. The `--` lets a directory name that begins with a dash pass as
  // a plain argument.
  if (!sheets_dir.empty()) return hand_over_to_tool("velmora-deck-sheets", {"--", sheets_dir});
  if (!menu_dir.empty()) return hand_over_to_tool("velmora-menu-shots", {"--", menu_dir});
  // The line parsed but asked for nothing, so the help goes to the error stream with a failing
  // status.
  std::cerr << app.help();
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return velmora::shell::with_output_checked(run(argc, argv)); }
