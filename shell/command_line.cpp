/*
 * Helpers around CLI11 for modes that register options, parse, and then either run or exit. When
 * parsing returns false, the error text goes to refused_command_line, where an empty text means
 * that help was printed and gives status 0.
 */
#include "shell/command_line.h"

#include <iostream>

namespace velmora::shell {

const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("the value is empty") : std::string(); }, "");

bool names_flag(int argc, char** argv, std::string_view flag) {
  // Starts at 1 because argv[0] is the program. The match is exact, so `--flag=value` does not
  // count as `--flag`.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == flag) return true;
  return false;
}

void add_table_kind(CLI::App& app, unsigned& seats, std::string& strength) {
  app.add_option("--seats", seats, "seats in play")->check(CLI::IsMember({2, 4}));
  app.add_option("--strength", strength, "computer strength")->check(CLI::IsMember({"facil", "dificil"}));
}

escoba::fuerza read_strength(const std::string& strength) {
  return escoba::fuerza_de_texto(strength).value_or(escoba::fuerza::facil);
}

bool parse_command_line(CLI::App& app, int argc, char** argv, std::string& error) {
  error.clear();
  try {
    app.parse(argc, argv);
    return true;
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
  } catch (const CLI::ParseError& e) {
    error = e.what();
  }
  return false;
}

int with_output_checked(int code) {
  if (std::cout.flush()) return code;
  std::cerr << "velmora: writing the standard output failed\n";
  // A failed flush turns 0 into 1 but keeps a code that already reports a failure, so 2 stays 2.
  return code == 0 ? 1 : code;
}

int refused_command_line(const std::string& error) {
  if (error.empty()) return 0;
  std::cerr << "velmora: " << error << "\n";
  return 2;
}

}  // namespace velmora::shell
