// "game_server_tls": optional; true or false, anything else refused.

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/settings.h"

namespace velmora::shell {
namespace {

// An absent key and an explicit false both give false without a problem. The string "true" and the
// number 1 give false as well, so the value alone cannot show a refusal and each row also states
// whether the message is expected.
TEST(GameServerTlsSetting, OnlyABooleanIsTaken) {
  const struct {
    const char* file;
    bool tls;
    bool refused;
  } cases[] = {{R"({})", false, false},
               {R"({"game_server_tls": true})", true, false},
               {R"({"game_server_tls": false})", false, false},
               {R"({"game_server_tls": "true"})", false, true},
               {R"({"game_server_tls": 1})", false, true}};
  for (const auto& c : cases) {
    const auto load = parse_settings(c.file);
    EXPECT_EQ(load.settings.game_server_tls, c.tls) << c.file;
    const bool refused = std::find(load.problems.begin(), load.problems.end(),
                                   "game_server_tls is not true or false: default used") != load.problems.end();
    EXPECT_EQ(refused, c.refused) << c.file;
    // The key must count as known even in the rows where its value is refused, so a bad value
    // gives its own message and no unknown key line.
    EXPECT_EQ(std::count_if(load.problems.begin(), load.problems.end(),
                            [](const std::string& p) { return p.find("unknown key") != std::string::npos; }),
              0)
        << c.file;
  }
}

}  // namespace
}  // namespace velmora::shell
