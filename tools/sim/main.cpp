// escoba-sim: whole games between computer players, without display.
#include <fstream>
#include <iostream>
#include <memory>

#include "gamelog/json_lines_log.h"
#include "sim_options.h"
#include "simulation.h"
#include "tools/tool_command_line.h"

using namespace escoba::sim;

namespace {

// Runs the games with the log open; the exit code of the program.
int run(const SimOptions& o, std::ofstream* log_file) {
  // Stays null without a log file, and run_games is then given no log.
  std::unique_ptr<escoba::json_lines_log> game_log;
  if (log_file) game_log = std::make_unique<escoba::json_lines_log>(*log_file);
  const batch_result r = run_games(o, o.print ? &std::cout : nullptr, game_log.get());
  // A broken check ends the run with code 1 and no summary; the message gives the game's number
  // and seed.
  if (!r.failure.empty()) {
    std::cerr << "escoba-sim: check failed in game " << r.failed_game << " (seed "
              << r.failed_seed << "): " << r.failure << "\n";
    return 1;
  }
  // Output is buffered, so a write error such as a full disk may show only at the flush, which is
  // why it is tested before the summary is printed.
  if (log_file && !log_file->flush()) {
    std::cerr << "escoba-sim: writing the game log to '" << o.log_path << "' failed\n";
    return 1;
  }
  if (o.print) std::cout << "\n";
  std::vector<const char*> names;
  for (Policy p : o.players) names.push_back(policy_name(p));
  print_summary(std::cout, r.totals, seats_in_play(o.players.size()), names);
  return 0;
}

int run_command_line(int argc, char** argv) {
  const ParsedCommandLine cl = parse_command_line(argc, argv);
  if (!cl.run) {
    (cl.exit_code == 0 ? std::cout : std::cerr) << cl.message << "\n";
    return cl.exit_code;
  }
  if (cl.options.log_path.empty()) return run(cl.options, nullptr);
  // Opened before any game is played, so a path that cannot be written ends with code 2 at once.
  // An existing log is replaced.
  std::ofstream log_file(cl.options.log_path, std::ios::out | std::ios::trunc);
  if (!log_file) {
    std::cerr << "escoba-sim: cannot write the game log to '" << cl.options.log_path << "'\n";
    return 2;
  }
  return run(cl.options, &log_file);
}

}  // namespace

int main(int argc, char** argv) {
  // The whole run happens while the argument is evaluated; the wrapper then receives its exit
  // code.
  return velmora::tools::with_output_checked("escoba-sim", run_command_line(argc, argv));
}
