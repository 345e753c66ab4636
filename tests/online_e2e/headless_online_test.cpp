// Headless apps against the real provider and game server: failures end the
// run with a clear reason (whole games are in whole_game_test.cpp).
#include <fstream>

#include <gtest/gtest.h>

#include "tests/online_e2e/online_servers.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora::testing;

TEST(HeadlessOnline, FailuresEndTheRunWithTheirReason) {
  OnlineServers s;
  ASSERT_TRUE(s.idp.ready() && s.game.ready()) << s.idp.error() << s.game.error();
  const fs::path good = s.token("2001", "ANA");
  const fs::path other_app = s.token("2002", "LUIS", "another-app");
  const fs::path not_a_token = s.data.path() / "garbage";
  std::ofstream(not_a_token) << "not.a-token";
  const struct {
    fs::path token;
    int quiet_limit;
    std::string more;
    const char* expected;
  } cases[] = {
      {not_a_token, 60, "", "does not hold an ID token"},
      {s.data.path() / "missing", 60, "", "is not a readable file"},
      {other_app, 60, "", "login refused"},
      {good, 2, "", "time-out: nothing happened for 2 s"},  // alone in its room
      {good, 60, "--log " + quoted((s.data.path() / "no-such-folder" / "log").string()), "cannot write the game log"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(s.app(c.token, 1, 1, c.quiet_limit, c.more));
    EXPECT_EQ(r.status, 1) << c.expected;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
  }
  s.write_settings(s.idp.port());  // a port where no game server answers
  const Outcome r = run(s.app(good, 1, 1));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("connection to the game server lost"), std::string::npos) << r.output;
}

}  // namespace
