#pragma once
// What CMake knows of the product's targets once it is configured (written by
// tests/layers/CMakeLists.txt): each target's type, sources and direct links.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::layers {

struct BuildTarget {
  std::string type;                  // STATIC_LIBRARY, EXECUTABLE...
  std::vector<std::string> sources;  // relative to the source tree
  std::set<std::string> links;       // targets and outside link names
};

using BuildGraph = std::map<std::string, BuildTarget>;

BuildGraph read_build_graph(const std::string& text);

// Every target and outside name a target reaches through its links, itself
// left out, without following the links `skip` names.
std::set<std::string> reach_of(const BuildGraph& graph, const std::string& target,
                               const std::function<bool(const std::string& from, const std::string& link)>& skip);

}  // namespace velmora::layers
