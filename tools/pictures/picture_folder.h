#pragma once
// The argument every picture tool takes: the folder its pictures go to.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

namespace velmora::tools {

inline CLI::Option* add_picture_folder(CLI::App& app, std::string& folder, const std::string& pictures) {
  // An empty name would quietly mean the current folder.
  const CLI::Validator named(
      [](std::string& value) { return value.empty() ? std::string("the folder name is empty") : std::string(); }, "");
  return app.add_option("DIR", folder, "write " + pictures + " into DIR (made when missing)")->required()->check(named);
}

// Makes the folder when missing; false after saying why it could not, as `tool`.
inline bool make_picture_folder(const std::string& tool, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) std::cerr << tool << ": cannot make the folder " << folder.string() << ": " << ec.message() << "\n";
  return !ec;
}

}  // namespace velmora::tools
