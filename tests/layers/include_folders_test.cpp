// The build gives each target an include folder of its own: a file of a
// target finds the headers of that target and of what it links, and no
// other. Each case preprocesses one planted include with the include folders
// the target compiles with.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace velmora::layers {
namespace {

struct Outcome {
  bool found = false;
  std::string output;
};

// The target's include folders as -I flags, from the file the build wrote.
std::string include_flags(const std::string& target) {
  std::ifstream in(std::string(VELMORA_INCLUDE_FOLDERS) + "/" + target + ".txt");
  EXPECT_TRUE(in.good()) << "no include folders written for " << target;
  std::string flags;
  for (std::string folder; std::getline(in, folder);)
    if (!folder.empty()) flags += " '-I" + folder + "'";
  return flags;
}

Outcome preprocess(const std::string& target, const std::string& header) {
  // From a folder with no headers: a quoted include looks in the current one first.
  const std::string command = "cd '" VELMORA_INCLUDE_FOLDERS "' && echo '#include \"" + header + "\"' | '" VELMORA_CXX
                              "' -std=c++20 -E -x c++ -o /dev/null" + include_flags(target) + " - 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) outcome.output += chunk.data();
  outcome.found = pclose(pipe) == 0;
  return outcome;
}

TEST(IncludeFolders, ATargetFindsOnlyItsOwnHeadersAndThoseOfWhatItLinks) {
  struct Case {
    const char* target;
    const char* header;
    bool found;
  };
  const Case cases[] = {
      {"escoba_rules", "rules/partida.h", true},                       // its own
      {"velmora_table", "table/table_view.h", true},                   // linked, in the same folder
      {"velmora_online", "online/game/partida_online.h", true},        // linked, in a subfolder
      {"velmora_game_net", "server/game/core/zone.h", true},           // linked
      {"velmora-artgen", "tools/tool_command_line.h", true},           // a library of headers only
      {"velmora_online_game", "table/table_game.h", false},            // the single-player game
      {"velmora_table_view", "table/table_game.h", false},             // same folder, other target
      {"velmora_table_view", "online/online_session.h", false},         // a layer above
      {"velmora_tutorial", "ai/juegapc.h", false},                     // the computer players
      {"velmora_platform_display", "table/table_screen.h", false},     // platform below the table
      {"velmora_game_core", "server/net/http_types.h", false},         // the core has no sockets
      {"velmora_game_net", "shell/velmora.h", false},                  // a server reaching the app
      {"escoba_rules", "platform/loop/event_loop.h", false},           // the pure model
      {"velmora_platform_multiplayer_core", "platform/multiplayer/websocket_session.h", false},
  };
  for (const Case& c : cases) {
    const Outcome outcome = preprocess(c.target, c.header);
    EXPECT_EQ(outcome.found, c.found) << c.target << " including " << c.header << ":\n" << outcome.output;
    if (!c.found) {
      EXPECT_NE(outcome.output.find(std::string(c.header) + ": No such file"), std::string::npos)
          << c.target << " including " << c.header << " failed for another reason:\n" << outcome.output;
    }
  }
}

// The source root as an include folder would let a target find every header.
TEST(IncludeFolders, NoTargetCompilesWithTheSourceRoot) {
  namespace fs = std::filesystem;
  const fs::path source_root = fs::weakly_canonical(VELMORA_SOURCE_DIR);
  int targets = 0;
  for (const auto& entry : fs::directory_iterator(VELMORA_INCLUDE_FOLDERS)) {
    ++targets;
    std::ifstream in(entry.path());
    for (std::string folder; std::getline(in, folder);)
      EXPECT_FALSE(!folder.empty() && fs::weakly_canonical(folder) == source_root)
          << entry.path().stem().string() << " compiles with the source root as an include folder";
  }
  EXPECT_GT(targets, 40) << "the include folders of every target were written";
}

}  // namespace
}  // namespace velmora::layers
