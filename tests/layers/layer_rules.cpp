/*
 * Turns the text of the layers file into a LayerRules, one line at a time. A line is cut at '#',
 * split into words and handed to a Reader, where the first word decides what the rest mean.
 * "library", "target" and "part" open an entry, and the lines after it fill that entry until
 * another one or a "group" line. Groups are replaced by their members as lines are read, so a
 * group has to stand above the lines that name it. The first line that makes no sense ends the
 * read with empty rules.
 */
#include "tests/layers/layer_rules.h"

#include <sstream>

namespace velmora::layers {
namespace {

std::vector<std::string> words_of(const std::string& line) {
  // Without a '#', find gives npos and substr keeps the whole line.
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

struct Reader {
  LayerRules rules;
  std::map<std::string, std::set<std::string>> groups;
  // At most one of these two is set: opening one entry clears the other. They point into the maps
  // of `rules`, whose elements stay where they are as more are added.
  Library* library = nullptr;
  TargetRules* target = nullptr;

  // The names with every group among them replaced by its members.
  std::set<std::string> expand(const std::vector<std::string>& names) const {
    std::set<std::string> out;
    for (const auto& name : names) {
      auto group = groups.find(name);
      // A name that is no group yet stays as it is, so a group defined further down is not
      // expanded here.
      if (group == groups.end()) out.insert(name);
      else out.insert(group->second.begin(), group->second.end());
    }
    return out;
  }

  // Empty when the line is understood.
  std::string take(const std::vector<std::string>& w, int number) {
    const std::string& key = w[0];
    const std::vector<std::string> rest(w.begin() + 1, w.end());
    if (key == "tree") {
      rules.tree = rest;
    } else if (key == "group" && rest.size() >= 2) {
      // Members may be groups themselves: after "group a x y", the line "group b a z" makes b {x,
      // y, z}. Naming a group again adds to it.
      const auto members = expand({rest.begin() + 1, rest.end()});
      groups[rest[0]].insert(members.begin(), members.end());
      library = nullptr;
      target = nullptr;
    } else if (key == "library" && rest.size() == 1) {
      library = &rules.libraries[rest[0]];
      target = nullptr;
    } else if ((key == "target" || key == "part") && rest.size() == 1) {
      // Only targets and parts refuse a second listing; a library named again is opened again and
      // added to.
      if (rules.targets.count(rest[0])) return rest[0] + " is listed twice";
      target = &rules.targets[rest[0]];
      target->header_only = key == "part";
      library = nullptr;
    } else if (key == "known" && rest.size() >= 3) {
      std::string reason;
      // The words from the third on are joined again: "known a b until split" gives the edge (a,
      // b) the reason "until split".
      for (std::size_t i = 2; i < rest.size(); ++i) reason += (i > 2 ? " " : "") + rest[i];
      rules.known[{rest[0], rest[1]}] = {reason, number};
    } else if (library && (key == "links" || key == "headers" || key == "everywhere")) {
      if (key == "links") library->links.insert(rest.begin(), rest.end());
      if (key == "headers") library->headers.insert(library->headers.end(), rest.begin(), rest.end());
      if (key == "everywhere") library->everywhere = true;
    } else if (target && (key == "folder" || key == "headers" || key == "uses" || key == "never")) {
      if (key == "folder") target->folders.insert(target->folders.end(), rest.begin(), rest.end());
      if (key == "headers") target->headers.insert(rest.begin(), rest.end());
      const auto names = expand(rest);
      if (key == "uses") target->uses.insert(names.begin(), names.end());
      if (key == "never") target->never.insert(names.begin(), names.end());
    } else {
      return "cannot read \"" + key + "\" here";
    }
    return "";
  }
};

}  // namespace

LayerRules read_layer_rules(const std::string& text, std::string& error) {
  Reader reader;
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const auto words = words_of(line);
    if (words.empty()) continue;
    // `error` is written only here, so after a good read it keeps what the caller had in it.
    if (auto problem = reader.take(words, number); !problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return {};
    }
  }
  return reader.rules;
}

}  // namespace velmora::layers
