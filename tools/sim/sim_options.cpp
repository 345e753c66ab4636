/*
 * Reads the command line in two stages: CLI11 checks that the required options are there and the
 * game count is in range, then the policy list and the seed, taken as plain text, are parsed here.
 * Both parsers return an error text, empty on success, and the first error ends the reading. `run`
 * turns true only after every check has passed.
 */
#include "sim_options.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "rules/random_source.h"

namespace escoba::sim {

const char* policy_name(Policy policy) {
  switch (policy) {
    case Policy::facil: return "facil";
    case Policy::dificil: return "dificil";
    case Policy::random: return "random";
  }
  return "?";
}

namespace {

bool parse_policy(const std::string& text, Policy& policy) {
  // Compares with the same names that policy_name writes, so reading and printing cannot drift
  // apart; the match is exact, so 'Facil' is refused.
  for (Policy p : {Policy::facil, Policy::dificil, Policy::random}) {
    if (text == policy_name(p)) {
      policy = p;
      return true;
    }
  }
  return false;
}

// "dificil,facil" -> policies; an error text when the list is not valid.
std::string parse_players(const std::string& text, std::vector<Policy>& players) {
  players.clear();
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    Policy p;
    if (!parse_policy(item, p)) {
      return "--players: unknown policy '" + item + "' (use facil, dificil or random)";
    }
    players.push_back(p);
  }
  // getline yields no item after a final comma: 'facil,random,' would read as two valid policies,
  // so the comma has to be looked for here.
  if (!text.empty() && text.back() == ',') return "--players: empty policy at the end";
  if (players.size() != 2 && players.size() != 4) {
    return "--players: give 2 or 4 policies separated by commas, got " +
           std::to_string(players.size());
  }
  return "";
}

std::string parse_seed(const std::string& text, std::uint64_t& seed) {
  const std::optional<std::uint64_t> read = seed_from_text(text);
  if (!read) return "--seed: '" + text + "' is not a whole number from 0 to 18446744073709551615";
  seed = *read;
  return "";
}

void define_options(CLI::App& app, std::string& players, std::string& seed, SimOptions& o) {
  app.add_option("--players", players, "policies in seat order: facil, dificil or random")
      ->required();
  app.add_option("--games", o.games, "number of whole games")->required()->check(
      CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000}));
  app.add_option("--seed", seed, "seed of the first game")->required();
  app.add_flag("--print", o.print, "print the first game move by move");
  app.add_option("--log", o.log_path, "write the JSON Lines game log to FILE");
}

// Builds a fresh result, so `run` stays false and half-read options are dropped.
ParsedCommandLine failure(int code, std::string message) {
  ParsedCommandLine r;
  r.exit_code = code;
  r.message = std::move(message);
  return r;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
  CLI::App app{"Plays whole games of Escoba between computer players.", "escoba-sim"};
  std::string players, seed;
  ParsedCommandLine result;
  define_options(app, players, seed, result.options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError in CLI11, so it has to be caught first or --help would
    // end with 2.
    return failure(0, app.help());
  } catch (const CLI::ParseError& e) {
    return failure(2, std::string("escoba-sim: ") + e.what() + "\nRun with --help for usage.");
  }
  std::string error = parse_players(players, result.options.players);
  if (error.empty()) error = parse_seed(seed, result.options.seed);
  // The count tells an empty name from an option left out; both leave log_path empty.
  if (error.empty() && app.count("--log") > 0 && result.options.log_path.empty()) error = "--log: the file name is empty";
  if (!error.empty()) return failure(2, "escoba-sim: " + error);
  result.run = true;
  return result;
}

}  // namespace escoba::sim
