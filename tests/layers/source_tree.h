#pragma once
// The product's files as written: every header and source under the tree's
// folders and each #include in them, resolved to a file of the tree when
// there is one (beside the includer first, then from the tree's root).

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::layers {

struct Include {
  std::string file;      // the includer, relative to the root
  std::string written;   // between the quotes or brackets
  std::string resolved;  // the included file relative to the root; empty outside the tree
  int line = 0;
};

std::vector<std::string> files_under(const std::filesystem::path& root, const std::vector<std::string>& folders);

std::vector<Include> includes_of(const std::filesystem::path& root, const std::string& file);

}  // namespace velmora::layers
