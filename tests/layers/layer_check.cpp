/*
 * Holds the build graph and the source files to the layers file and collects every breach as text.
 * A Checker first maps each source to the targets that build it, then run checks the target lists,
 * the direct links, what is reached through links, and the includes of each file. Link and include
 * breaches pass through breach(), which lets known edges go but remembers them. That is why the
 * known edges that no longer happen can only be told at the end.
 */
#include "tests/layers/layer_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "tests/layers/source_tree.h"

namespace velmora::layers {
namespace {

namespace fs = std::filesystem;

// Test code is not a target of the product, and no product file may include it.
const std::string test_code = "tests";

// A pattern ending in a slash covers a folder, so boost/ matches boost/json.hpp; other patterns
// must equal the whole header name. The pattern must not be empty, since back() needs a character.
bool header_matches(const std::string& pattern, const std::string& header) {
  return pattern.back() == '/' ? header.rfind(pattern, 0) == 0 : header == pattern;
}

// The standard C++ headers have no extension; C's few are listed as a library.
bool standard_header(const std::string& header) { return header.find('.') == std::string::npos; }

// Made for a single run: the result and the used known edges pile up in members. It refers to the
// rules and the graph without copying them, so both must outlive it.
class Checker {
 public:
  Checker(const fs::path& root, const LayerRules& rules, const BuildGraph& graph)
      : root_(root), rules_(rules), graph_(graph) {
    for (const auto& [name, target] : graph_)
      for (const auto& source : target.sources) owners_[source].insert(name);
  }

  CheckResult run() {
    check_listed();
    check_links();
    check_reach();
    for (const auto& file : files_under(root_, rules_.tree)) check_file(file);
    for (const auto& [edge, known] : rules_.known)
      if (!used_known_.count(edge))
        result_.stale_known.push_back("line " + std::to_string(known.line) + ": known " + edge.first + " -> " +
                                      edge.second + " no longer happens: take it off the list");
    return result_;
  }

 private:
  // The pair must be spelled as in the known list, with a library's name in place of the link or
  // header when one was found.
  void breach(const std::string& from, const std::string& to, const std::string& text) {
    if (rules_.known.count({from, to})) {
      used_known_.insert({from, to});
      return;
    }
    result_.breaches.push_back(text);
  }

  // These faults go straight into the result, so the known list cannot excuse them. Header-only
  // targets may be absent from the graph.
  void check_listed() {
    for (const auto& [name, target] : graph_)
      if (!rules_.targets.count(name)) result_.breaches.push_back("target " + name + " is not in the layers file");
    for (const auto& [name, target] : rules_.targets) {
      if (!target.header_only && !graph_.count(name))
        result_.breaches.push_back("the layers file names " + name + ", which the build lacks");
      for (const auto& used : target.uses)
        if (target.never.count(used)) result_.breaches.push_back(name + " both uses and never reaches " + used);
    }
  }

  // The library a link name or a header belongs to; empty when none.
  std::string library_linked_as(const std::string& link) const {
    for (const auto& [name, library] : rules_.libraries)
      if (library.links.count(link)) return name;
    return "";
  }
  std::string library_of_header(const std::string& header) const {
    for (const auto& [name, library] : rules_.libraries)
      for (const auto& pattern : library.headers)
        if (header_matches(pattern, header)) return name;
    return "";
  }

  // Permission is not passed on: if a uses b and b uses c, a still needs c in its own list, unless
  // c is a library allowed everywhere.
  bool may_use(const std::string& target, const std::string& used) const {
    if (target == used) return true;
    const auto rules = rules_.targets.find(target);
    if (rules != rules_.targets.end() && rules->second.uses.count(used)) return true;
    const auto library = rules_.libraries.find(used);
    return library != rules_.libraries.end() && library->second.everywhere;
  }

  void check_links() {
    for (const auto& [name, target] : graph_)
      for (const auto& link : target.links) {
        const std::string used = used_by_link(link);
        if (used.empty()) {
          breach(name, link, name + " links " + link + ", which is no library of the layers file");
        } else if (!may_use(name, used)) {
          breach(name, used, name + " links " + link + (used != link ? " (" + used + ")" : "") +
                                 ", which the layers file does not let it use");
        }
      }
  }

  std::string used_by_link(const std::string& link) const {
    return graph_.count(link) ? link : library_linked_as(link);
  }

  // What a target reaches is held to its never list; a known edge on the way
  // is not followed, since it is already listed.
  void check_reach() {
    const auto known_edge = [&](const std::string& from, const std::string& link) {
      return rules_.known.count({from, used_by_link(link)}) > 0;
    };
    for (const auto& [name, target] : graph_) {
      const auto rules = rules_.targets.find(name);
      // A target without rules was already reported by check_listed.
      if (rules == rules_.targets.end()) continue;
      for (const auto& reached : reach_of(graph_, name, known_edge)) {
        const std::string what = used_by_link(reached);
        if (rules->second.never.count(what))
          breach(name, what, name + " reaches " + what + " through its links, and must never");
      }
    }
  }

  // Who a file belongs to: the targets that build it or the source of the
  // same name beside it, else the one that names it, else the target owning
  // the nearest folder.
  std::set<std::string> owners_of(const std::string& file) const {
    if (file.rfind(test_code + "/", 0) == 0) return {test_code};
    if (auto built = owners_.find(file); built != owners_.end()) return built->second;
    const fs::path path(file);
    // The source beside a header decides its owner: table/x.h belongs to whoever builds
    // table/x.cpp.
    const std::string twin = (path.parent_path() / path.stem()).generic_string() + ".cpp";
    if (auto built = owners_.find(twin); built != owners_.end() && path.extension() != ".cpp") return built->second;
    std::set<std::string> owners;
    for (const auto& [name, rules] : rules_.targets)
      if (rules.headers.count(file)) owners.insert(name);
    if (!owners.empty()) return owners;
    std::size_t best = 0;
    for (const auto& [name, rules] : rules_.targets)
      for (const auto& folder : rules.folders) {
        // The longest matching folder wins and equal ones share the file. For table/view/a.h,
        // folder table sets best to 5, then table/view clears its owners and raises best to 10; in
        // the other order, table is skipped.
        if (file.rfind(folder + "/", 0) != 0 || folder.size() < best) continue;
        if (folder.size() > best) owners.clear();
        best = folder.size();
        owners.insert(name);
      }
    return owners;
  }

  void check_file(const std::string& file) {
    const auto owners = owners_of(file);
    if (owners.empty()) result_.breaches.push_back(file + " belongs to no target");
    if (fs::path(file).extension() == ".cpp" && !owners_.count(file))
      result_.breaches.push_back(file + " is built by no target");
    // A file built by several targets must satisfy the rules of each.
    for (const auto& include : includes_of(root_, file))
      for (const auto& owner : owners) check_include(owner, include);
  }

  void check_include(const std::string& owner, const Include& include) {
    const std::string where = include.file + ":" + std::to_string(include.line) + " (" + owner + ") includes ";
    // An include that did not resolve to a file is judged as an outside header, by the name
    // written.
    if (include.resolved.empty()) {
      if (standard_header(include.written)) return;
      const std::string library = library_of_header(include.written);
      if (library.empty())
        breach(owner, include.written, where + include.written + ", a header of no library in the layers file");
      else if (!may_use(owner, library))
        breach(owner, library, where + include.written + " (" + library + "), which it may not use");
      return;
    }
    const auto included = owners_of(include.resolved);
    // One permitted owner is enough when the included file has several. Otherwise the edge is
    // named after the first owner in alphabetical order, which is the name a known entry has to
    // use.
    if (std::any_of(included.begin(), included.end(), [&](const auto& to) { return may_use(owner, to); })) return;
    const std::string to = included.empty() ? include.resolved : *included.begin();
    breach(owner, to, where + include.resolved + " (" + to + "), which it may not use");
  }

  const fs::path root_;
  const LayerRules& rules_;
  const BuildGraph& graph_;
  std::map<std::string, std::set<std::string>> owners_;
  std::set<std::pair<std::string, std::string>> used_known_;
  CheckResult result_;
};

}  // namespace

CheckResult check_layers(const fs::path& root, const LayerRules& rules, const BuildGraph& graph) {
  return Checker(root, rules, graph).run();
}

}  // namespace velmora::layers
