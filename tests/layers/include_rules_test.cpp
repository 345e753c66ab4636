// The layers hold by themselves: reads every #include of the source tree and
// fails when a pure layer (the rules, the computer players, the game log, the
// message protocol, identity, the servers' cores) includes a display, network,
// database or crypto library or a platform header, when a lower layer of the
// app includes a higher one, or when a server's core includes more than the
// pure layers and its own core.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The app's layers, lowest first: a file may include its own layer and lower ones.
const std::vector<std::string> kOrder = {"rules",    "ai",    "gamelog",  "protocol", "identity", "platform",
                                         "table",    "accounts", "tutorial", "online",   "shell"};
const std::vector<std::string> kPure = {"rules", "ai", "gamelog", "protocol", "identity", "server core"};
// Headers of libraries a pure layer must not see, by how they start.
const std::vector<std::string> kForeign = {"SDL", "boost/", "curl/", "sqlite3", "openssl/", "pqxx", "platform/"};
// Pure layers whose job is crypto use the crypto library for it.
const std::multimap<std::string, std::string> kForeignAllowed = {{"identity", "openssl/"}, {"protocol", "openssl/"}};

bool foreign_allowed(const std::string& layer, const std::string& prefix) {
  const auto [first, last] = kForeignAllowed.equal_range(layer);
  return std::any_of(first, last, [&](const auto& entry) { return entry.second == prefix; });
}

// Known breaches, each with the reason it is still there; the test fails
// when one is fixed and still listed, so the list only shrinks.
const std::map<std::string, std::string> kKnown = {
    {"identity/curl_key_source.cpp curl/curl.h", "the key fetcher belongs in an edge (platform/http or a server's net)"},
};

struct Include {
  std::string file;    // relative to the source tree
  std::string target;  // as written between the quotes or brackets
};

// "server core" for server/<name>/core/..., else the first folder.
std::string layer_of(const std::string& file) {
  static const std::regex core("^server/[^/]+/core/.*");
  if (std::regex_match(file, core)) return "server core";
  return file.substr(0, file.find('/'));
}

std::vector<Include> includes_under(const fs::path& root) {
  static const std::regex line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> found;
  for (const auto& dir : {"rules", "ai", "gamelog", "protocol", "identity", "platform", "table", "accounts",
                          "tutorial", "online", "shell", "server"}) {
    std::error_code ec;
    if (!fs::is_directory(root / dir, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir, ec)) {
      const auto ext = entry.path().extension();
      if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
      std::ifstream in(entry.path());
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::string text;
      std::smatch m;
      while (std::getline(in, text))
        if (std::regex_search(text, m, line)) found.push_back({file, m[1]});
    }
  }
  return found;
}

// The breach an include makes, if any.
std::optional<std::string> breach(const Include& inc) {
  const std::string layer = layer_of(inc.file);
  const bool pure = std::find(kPure.begin(), kPure.end(), layer) != kPure.end();
  for (const std::string& prefix : kForeign)
    if (pure && inc.target.rfind(prefix, 0) == 0 && !foreign_allowed(layer, prefix))
      return layer + " includes " + inc.target;
  const std::string target_layer = inc.target.substr(0, inc.target.find('/'));
  if (layer == "server core") {
    const bool allowed = std::find(kPure.begin(), kPure.end() - 1, target_layer) != kPure.end() - 1 ||
                         layer_of(inc.target) == "server core" || inc.target.find('/') == std::string::npos;
    if (!allowed) return "a server core includes " + inc.target;
    return std::nullopt;
  }
  const auto own = std::find(kOrder.begin(), kOrder.end(), layer);
  const auto other = std::find(kOrder.begin(), kOrder.end(), target_layer);
  if (own != kOrder.end() && other != kOrder.end() && other > own) return layer + " includes the higher layer " + inc.target;
  return std::nullopt;
}

TEST(IncludeRules, NoLayerIncludesWhatItMustNot) {
  const std::vector<Include> all = includes_under(VELMORA_SOURCE_DIR);
  ASSERT_GT(all.size(), 500u);  // the tree was found and read
  std::map<std::string, bool> known_seen;
  for (const Include& inc : all) {
    const std::optional<std::string> why = breach(inc);
    if (!why) continue;
    const std::string key = inc.file + " " + inc.target;
    if (kKnown.count(key)) {
      known_seen[key] = true;
      continue;
    }
    ADD_FAILURE() << inc.file << ": " << *why;
  }
  for (const auto& [key, reason] : kKnown) EXPECT_TRUE(known_seen[key]) << key << " is fixed: take it off the list";
}

TEST(IncludeRules, TheRulesThemselvesCatchEachKindOfBreach) {
  struct Case {
    Include include;
    bool breaks;
  };
  const std::vector<Case> cases = {
      {{"rules/partida.cpp", "SDL2/SDL.h"}, true},
      {{"ai/juegapc.cpp", "platform/loop/timer.h"}, true},
      {{"gamelog/x.cpp", "sqlite3.h"}, true},
      {{"protocol/codec.cpp", "boost/json.hpp"}, true},
      {{"server/game/core/referee.cpp", "openssl/sha.h"}, true},
      {{"server/game/core/referee.cpp", "table/table_game.h"}, true},
      {{"server/game/core/referee.cpp", "rules/partida.h"}, false},
      {{"server/game/core/referee.cpp", "server/game/core/lobby.h"}, false},
      {{"server/game/net/main.cpp", "boost/beast.hpp"}, false},
      {{"table/table_game.cpp", "shell/velmora.h"}, true},
      {{"accounts/x.cpp", "tutorial/y.h"}, true},
      {{"platform/sdl/sdl_window.cpp", "SDL2/SDL.h"}, false},
      {{"shell/velmora.cpp", "table/table_game.h"}, false},
      {{"rules/partida.cpp", "nlohmann/json.hpp"}, false},
      {{"identity/jwk.cpp", "openssl/evp.h"}, false},
      {{"rules/partida.cpp", "openssl/evp.h"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(breach(c.include).has_value(), c.breaks) << c.include.file << " -> " << c.include.target;
}

}  // namespace
