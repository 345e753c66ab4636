// velmora-local-servers: keeps this user's local servers for as long as a
// game window uses them. The game starts it; it is not meant to be run by hand.
#include <CLI/CLI.hpp>
#include <iostream>

#include "shell/command_line.h"
#include "shell/server_keeper.h"

int main(int argc, char** argv) {
  using namespace velmora::shell;
  CLI::App app{"Keeps the local game servers of one user while a Velmora Escoba window uses them "
               "(started by the game, stopped when its last window closes)",
               "velmora-local-servers"};
  std::string runtime;
  app.add_option("--runtime", runtime, "the user's runtime folder of the game (holds the plan, the record and the locks)")
      ->required()
      ->check(CLI::ExistingDirectory);
  std::string error;
  if (!parse_command_line(app, argc, argv, error)) {
    if (error.empty()) return 0;  // --help
    std::cerr << "velmora-local-servers: " << error << "\n";
    return 2;
  }
  return run_server_keeper(runtime);
}
