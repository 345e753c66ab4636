/*
 * Turns the command line into options, and the options into one run and its exit code. Parsing
 * gives either a full set of options or an error text. The run then needs a readable token, while
 * problems in loading the library or the settings are printed and do not stop it. The library is
 * made before the run, which keeps a reference to it.
 */
#include "shell/online_autoplay_mode.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "rules/random_source.h"
#include "shell/command_line.h"
#include "shell/id_token_file.h"
#include "shell/online_autoplay.h"
#include "shell/settings.h"
#include "platform/display/library.h"

namespace velmora::shell {

bool wants_online_autoplay_mode(int argc, char** argv) {
  return names_flag(argc, argv, "--autoplay") && names_flag(argc, argv, "--online");
}

std::optional<OnlineAutoplayOptions> parse_online_autoplay(int argc, char** argv, std::string& error) {
  OnlineAutoplayOptions o;
  CLI::App app{"Velmora Escoba: whole online games on the real clock, played by a scripted finger"};
  // Shared by the three flags and not read afterwards: required() is what enforces that each is
  // present.
  bool flag = false;
  app.add_flag("--headless", flag, "no display (required)")->required();
  app.add_flag("--autoplay", flag, "play whole games by themselves")->required();
  app.add_flag("--online", flag, "against another player through the game server")->required();
  app.add_option("--games", o.games, "games to play")->check(CLI::Range(1, 100000));
  // Taken as text and converted after parsing, so the whole unsigned 64-bit range is accepted and
  // a bad value gets its own message. The default goes through the same conversion.
  std::string seed = "1";
  app.add_option("--seed", seed, "seed of the finger's choices")->type_name("S");
  app.add_option("--id-token-file", o.id_token_file, "the ID token to sign in with")
      ->type_name("FILE")->required()->check(kNotEmpty);
  app.add_option("--log", o.log, "write the game log (JSON Lines) to FILE")->type_name("FILE")->check(kNotEmpty);
  app.add_option("--shots", o.shots, "write pictures into DIR")->type_name("DIR")->check(kNotEmpty);
  app.add_option("--quiet-limit", o.quiet_limit_s, "seconds without progress before giving up")
      ->check(CLI::Range(1, 3600));
  app.add_option("--time-scale", o.time_scale, "run the app's clock K times faster than the wall clock")
      ->type_name("K")->check(CLI::Range(1.0, 100.0));
  if (!parse_command_line(app, argc, argv, error)) return std::nullopt;
  // Refused rather than ignored: a run asked for pictures must not end without them.
  if (!o.shots.empty()) {
    error = "--shots is not available in the online mode yet";
    return std::nullopt;
  }
  const std::optional<std::uint64_t> read = escoba::seed_from_text(seed);
  if (!read) {
    error = "--seed: '" + seed + "' is not a whole number from 0 to 18446744073709551615";
    return std::nullopt;
  }
  o.seed = *read;
  return o;
}

int run_online_autoplay_mode(int argc, char** argv) {
  std::string error;
  const std::optional<OnlineAutoplayOptions> o = parse_online_autoplay(argc, argv, error);
  if (!o) return refused_command_line(error);
  const std::optional<IdTokenFile> token = read_id_token_file(o->id_token_file, error);
  // The comma expression prints the error and yields 1 as the exit code.
  if (!token) return std::cerr << "velmora: " << error << "\n", 1;
  platform::Library library(platform::Library::default_asset_root());
  for (const std::string& problem : library.load_all()) std::cerr << "velmora: " << problem << "\n";
  SettingsLoad load = load_settings(find_settings_file(library.asset_root()));
  for (const std::string& problem : load.problems) std::cerr << "velmora: settings: " << problem << "\n";
  OnlineAutoplay run(library, load.settings, *token, *o);
  const OnlineAutoplayResult r = run.play();
  if (!r.failure.empty()) std::cerr << "velmora: " << r.failure << "\n";
  // The count is printed after a failure too: with three games asked and the third cut short, it
  // says 2 and the exit code is 1.
  std::cout << r.games << " partidas online\n";
  return r.failure.empty() ? 0 : 1;
}

}  // namespace velmora::shell
