#pragma once
// The layers file: the outside libraries (their link names and headers), and
// for every target of the product the folders whose headers are its own, what
// it may use (include and link) and what it must never reach, even through
// what it uses; and the edges that break those rules today, each with why.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::layers {

struct Library {
  std::set<std::string> links;    // CMake link names
  std::vector<std::string> headers;  // "x/" is a prefix, anything else one header
  bool everywhere = false;        // any target may include it (the C and POSIX headers)
};

struct TargetRules {
  bool header_only = false;  // a "part": headers with no target of their own
  std::vector<std::string> folders;
  std::set<std::string> headers;  // header files its own, wherever they are
  std::set<std::string> uses;   // targets and libraries
  std::set<std::string> never;  // targets and libraries
};

struct KnownEdge {
  std::string reason;
  int line = 0;
};

struct LayerRules {
  std::vector<std::string> tree;  // the product's top folders, read for includes
  std::map<std::string, Library> libraries;
  std::map<std::string, TargetRules> targets;
  std::map<std::pair<std::string, std::string>, KnownEdge> known;  // (from, to)
};

// The rules, or the first problem of the file in `error` (with its line).
LayerRules read_layer_rules(const std::string& text, std::string& error);

}  // namespace velmora::layers
