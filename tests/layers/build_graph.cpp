/*
 * Parses the build's target list into a BuildGraph and walks its links to find what a target
 * reaches.
 */
#include "tests/layers/build_graph.h"

#include <sstream>

namespace velmora::layers {

BuildGraph read_build_graph(const std::string& text) {
  BuildGraph graph;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind, target, value;
    // Blank lines and lines with fewer than three words are passed over.
    if (!(words >> kind >> target >> value)) continue;
    if (kind == "target") graph[target].type = value;
    if (kind == "source") graph[target].sources.push_back(value);
    if (kind == "link") graph[target].links.insert(value);
  }
  return graph;
}

std::set<std::string> reach_of(const BuildGraph& graph, const std::string& target,
                               const std::function<bool(const std::string& from, const std::string& link)>& skip) {
  std::set<std::string> reached;
  std::vector<std::string> pending{target};
  while (!pending.empty()) {
    const std::string from = pending.back();
    pending.pop_back();
    const auto found = graph.find(from);
    // Outside names have no entry, so the walk ends there, though they stay in the result.
    if (found == graph.end()) continue;
    for (const auto& link : found->second.links)
      if (!skip(from, link) && reached.insert(link).second) pending.push_back(link);
  }
  // A cycle of links can lead back to the start.
  reached.erase(target);
  return reached;
}

}  // namespace velmora::layers
