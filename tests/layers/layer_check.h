#pragma once
// Holds a source tree and its build graph against the layers file: every
// target is listed; every link and every include of every product file goes
// to the target itself, to what it uses, or to a library it uses; nothing
// reaches what its target must never reach. A breach the file lists as known
// is let through, and a known one that no longer happens is reported too, so
// the list only shrinks.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/layers/build_graph.h"
#include "tests/layers/layer_rules.h"

namespace velmora::layers {

struct CheckResult {
  std::vector<std::string> breaches;
  std::vector<std::string> stale_known;  // listed as known, no longer there
};

CheckResult check_layers(const std::filesystem::path& root, const LayerRules& rules, const BuildGraph& graph);

}  // namespace velmora::layers
