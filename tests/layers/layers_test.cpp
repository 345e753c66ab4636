// The source tree and the build hold to tests/layers/layers.txt; and the
// check itself catches each kind of breach, planted in a scratch copy of the
// tree and its build graph.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/layers/build_graph.h"
#include "tests/layers/layer_check.h"
#include "tests/layers/layer_rules.h"

namespace velmora::layers {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so callers have to notice that themselves.
std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file that cannot be read leaves empty rules and a failed expectation, not a stop: gtest's
// ASSERT macros cannot be used in a function that returns a value.
LayerRules the_rules() {
  std::string error;
  LayerRules rules = read_layer_rules(read_text(VELMORA_LAYERS_FILE), error);
  EXPECT_EQ(error, "");
  return rules;
}

// Each entry starts on a new line, so a list of breaches reads as a block under gtest's own
// message.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "\n  " + line;
  return text;
}

TEST(Layers, TheTreeAndTheBuildHoldToTheLayersFile) {
  const LayerRules rules = the_rules();
  const BuildGraph graph = read_build_graph(read_text(VELMORA_BUILD_GRAPH));
  // A graph file that is missing reads as empty text, and a check with hardly any targets would
  // find hardly anything to report. The floor on the size keeps such a run from passing as a clean
  // one.
  ASSERT_GT(graph.size(), 40u) << "the build graph was written and read";
  const CheckResult result = check_layers(VELMORA_SOURCE_DIR, rules, graph);
  EXPECT_TRUE(result.breaches.empty()) << joined(result.breaches);
  EXPECT_TRUE(result.stale_known.empty()) << joined(result.stale_known);
}

// A copy of the product's folders in a folder of its own, removed afterwards.
class ScratchTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "layers-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so `pattern` is the real folder only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const auto& folder : rules.tree)
      fs::copy(fs::path(VELMORA_SOURCE_DIR) / folder, root / folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }

  // The breaches of the copy with one line added to one of its files, or one
  // link added to its build graph.
  std::vector<std::string> breaches_with(const std::string& file, const std::string& line, const std::string& link) {
    // Checks the copy with one planting and puts the file back afterwards, so the cases do not see
    // each other's lines. The graph is planted in a temporary text and `graph_text` stays as read.
    // With three empty strings the copy is checked as it stands.
    const std::string before = file.empty() ? "" : read_text(root / file);
    // The leading newline keeps the planted line apart from a last line that has no newline of its
    // own. The stream is a temporary, closed at the end of this statement, so the line is on disk
    // before check_layers reads the file.
    if (!file.empty()) std::ofstream(root / file, std::ios::app) << "\n" << line << "\n";
    const BuildGraph planted = read_build_graph(graph_text + link + "\n");
    auto result = check_layers(root, rules, planted);
    if (!file.empty()) std::ofstream(root / file, std::ios::trunc) << before;
    return result.breaches;
  }

  // Read as the fixture is constructed, before SetUp, which needs rules.tree to know which folders
  // to copy.
  const LayerRules rules = the_rules();
  const std::string graph_text = read_text(VELMORA_BUILD_GRAPH);
  fs::path root;
};

TEST_F(ScratchTree, EachPlantedBreachIsCaught) {
  struct Case {
    const char* what;
    const char* file;  // gets `line` appended; empty: only the link is planted
    const char* line;
    const char* link;  // a line of the build graph
    const char* breach;
  };
  // `breach` is the part of the message that has to appear: for an include, the target that owns
  // the file, the header as written and, where it has one, the header's owner in brackets. The
  // link cases edit no file. In "rules -> spdlog" the graph names the link spdlog::spdlog, while
  // the breach names the library, spdlog.
  const Case cases[] = {
      {"platform -> table", "platform/display/stage.cpp", "#include \"table/table_game.h\"", "",
       "(velmora_platform_display) includes table/table_game.h (velmora_table)"},
      {"table -> online", "table/table_view.cpp", "#include \"online/recibemensaje.h\"", "",
       "(velmora_table_view) includes online/recibemensaje.h (velmora_online)"},
      {"game core -> server/net", "server/game/core/events.cpp", "#include \"server/net/http_types.h\"", "",
       "(velmora_game_core) includes server/net/http_types.h (velmora_server_net)"},
      {"tutorial -> ai", "tutorial/leccion.cpp", "#include \"ai/juegapc.h\"", "",
       "(velmora_tutorial) includes ai/juegapc.h (escoba_ai)"},
      {"online/game -> table_game.h", "online/game/baraja_online.cpp", "#include \"table/table_game.h\"", "",
       "(velmora_online_game) includes table/table_game.h (velmora_table)"},
      {"scores core -> Beast", "server/scores/core/scores_service.cpp", "#include <boost/beast/http.hpp>", "",
       "(velmora_scores_core) includes boost/beast/http.hpp (beast)"},
      {"scores core -> server/net", "server/scores/core/endpoint.cpp", "#include \"server/net/listener.h\"", "",
       "(velmora_scores_core) includes server/net/listener.h (velmora_server_net)"},
      {"idp core -> server/net", "server/idp/core/idp_service.cpp", "#include \"server/net/http_types.h\"", "",
       "(velmora_idp_core) includes server/net/http_types.h (velmora_server_net)"},
      {"idp core -> asio", "server/idp/core/token_endpoint.cpp", "#include <boost/asio/ip/tcp.hpp>", "",
       "(velmora_idp_core) includes boost/asio/ip/tcp.hpp (beast)"},
      {"game/net -> shell", "server/game/net/game_hub.cpp", "#include \"shell/velmora.h\"", "",
       "(velmora_game_net) includes shell/velmora.h (velmora_shell)"},
      {"rules -> spdlog", "", "", "link escoba_rules spdlog::spdlog", "escoba_rules reaches spdlog"},
      {"ai -> cairo", "ai/juegapc.cpp", "#include <cairo.h>", "", "(escoba_ai) includes cairo.h (cairo)"},
      {"a link the layers file does not allow", "", "", "link velmora_tutorial escoba_ai",
       "velmora_tutorial links escoba_ai, which the layers file does not let it use"},
      {"a library nobody listed", "rules/partida.cpp", "#include <yaml-cpp/yaml.h>", "",
       "yaml-cpp/yaml.h, a header of no library"},
      {"a target nobody listed", "", "", "target velmora_new STATIC_LIBRARY", "velmora_new is not in the layers file"},
  };
  // A breach already in the copy would show up in every case below, so the plain copy has to come
  // out empty first.
  ASSERT_EQ(breaches_with("", "", ""), std::vector<std::string>{}) << "the copy holds before anything is planted";
  for (const Case& c : cases) {
    const auto breaches = breaches_with(c.file, c.line, c.link);
    // One planting may cause several breaches; the case holds if the wanted text is somewhere in
    // one of them.
    const bool caught = std::any_of(breaches.begin(), breaches.end(),
                                    [&](const std::string& b) { return b.find(c.breach) != std::string::npos; });
    EXPECT_TRUE(caught) << c.what << ": wanted \"" << c.breach << "\" among" << joined(breaches);
  }
}

TEST_F(ScratchTree, AKnownBreachThatIsGoneMustLeaveTheList) {
  LayerRules stale = rules;
  // The fixture's rules are const, so the extra entry goes into a copy. It claims an edge that the
  // tree does not have, and it has to be the one stale entry reported: a second would mean that
  // the real file lists an edge already gone.
  stale.known[{"escoba_rules", "velmora_shell"}] = {"planted", 1};
  const auto result = check_layers(root, stale, read_build_graph(graph_text));
  ASSERT_EQ(result.stale_known.size(), 1u) << joined(result.stale_known);
  EXPECT_NE(result.stale_known[0].find("escoba_rules -> velmora_shell"), std::string::npos);
}

TEST(LayerRulesFile, SaysWhereItCannotBeRead) {
  std::string error;
  read_layer_rules("target a\n  uses b\n  sometimes c\n", error);
  EXPECT_EQ(error, "line 3: cannot read \"sometimes\" here");
  read_layer_rules("target a\ntarget a\n", error);
  EXPECT_EQ(error, "line 2: a is listed twice");
}

}  // namespace
}  // namespace velmora::layers
