#pragma once
// The command line of a small tool, read the way every binary of the project
// reads it: --help prints the usage and ends with 0, bad usage says why on
// the standard error, prefixed with the tool's name, and ends with 2; output
// that could not be written ends with 1.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace velmora::tools {

// Nothing when the tool is to run; otherwise the exit code to end with.
inline std::optional<int> refuse_or_help(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), e.what());
    return 2;
  }
}

// The exit status once the standard output is flushed: what was printed into
// a full disk or a closed pipe is a failure (1) too.
inline int with_output_checked(const std::string& tool, int code) {
  if (std::cout.flush() && std::fflush(stdout) == 0) return code;
  std::fprintf(stderr, "%s: writing the standard output failed\n", tool.c_str());
  return code == 0 ? 1 : code;
}

inline int with_output_checked(const CLI::App& app, int code) { return with_output_checked(app.get_name(), code); }

}  // namespace velmora::tools
