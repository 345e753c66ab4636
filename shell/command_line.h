#pragma once
// What the modes of the velmora binary share in reading their command line.
#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "rules/ajustes.h"

namespace velmora::shell {

// Refuses an empty value (`--log ""`), which would silently mean "none".
extern const CLI::Validator kNotEmpty;

// Whether one of the arguments is `flag`; picks the mode before parsing.
bool names_flag(int argc, char** argv, std::string_view flag);

// --seats 2|4 and --strength facil|dificil; read_strength() turns the text into the value.
void add_table_kind(CLI::App& app, unsigned& seats, std::string& strength);
escoba::fuerza read_strength(const std::string& strength);

// Parses; false when the mode must not run, with `error` set, or empty after
// --help printed the usage.
bool parse_command_line(CLI::App& app, int argc, char** argv, std::string& error);
// Exit status of a mode that did not run: 0 after --help, 2 after an error (printed).
int refused_command_line(const std::string& error);
// The exit status once the standard output is flushed: a result printed into
// a full disk or a closed pipe is a failure (1) too.
int with_output_checked(int code);

}  // namespace velmora::shell
