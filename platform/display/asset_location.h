#pragma once
// Where the app's assets are at run time: the data folder of an installed
// copy, found next to the running binary (so a copy installed under any
// prefix, or staged into a folder, runs from anywhere), else the source
// tree's assets, for a binary run from its build folder.
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::platform {

// The first candidate that holds a library of screens ("library/").
std::filesystem::path find_asset_root(const std::optional<std::filesystem::path>& running_binary,
                                      const std::filesystem::path& installed_from_binary,
                                      const std::filesystem::path& source_tree);

// What is missing from an asset folder for the app to show anything (the
// library of screens, the screens' art, the cards), naming the folder; empty
// when nothing is.
std::string missing_assets(const std::filesystem::path& root);

// The running binary's own path, when the system tells it.
std::optional<std::filesystem::path> running_binary_path();

}  // namespace velmora::platform
