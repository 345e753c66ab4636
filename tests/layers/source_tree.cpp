/*
 * Lists the headers and sources under given folders, and reads the #include lines out of one of
 * them. Paths go in and out relative to the root with forward slashes, so a name from files_under
 * can be passed straight to includes_of.
 */
#include "tests/layers/source_tree.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace velmora::layers {

namespace fs = std::filesystem;

std::vector<std::string> files_under(const fs::path& root, const std::vector<std::string>& folders) {
  std::vector<std::string> files;
  for (const auto& folder : folders) {
    std::error_code ec;
    // With the error code, a folder that is not there gives an empty walk instead of an exception.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp"))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<Include> includes_of(const fs::path& root, const std::string& file) {
  // Anchored at the line's start, so an include behind "//" does not count.
  static const std::regex line_pattern(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> found;
  std::ifstream in(root / file);
  int number = 0;
  std::smatch m;
  for (std::string text; std::getline(in, text);) {
    ++number;
    if (!std::regex_search(text, m, line_pattern)) continue;
    Include include{file, m[1], "", number};
    for (const fs::path& base : {fs::path(file).parent_path(), fs::path()}) {
      // Normalising gives one name per file: "../b/x.h" written in a/y.cpp becomes "b/x.h".
      const fs::path candidate = (base / include.written).lexically_normal();
      std::error_code ec;
      if (fs::is_regular_file(root / candidate, ec)) {
        include.resolved = candidate.generic_string();
        break;
      }
    }
    found.push_back(include);
  }
  return found;
}

}  // namespace velmora::layers
