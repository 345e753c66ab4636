// An invitation that arrives while the app is in the background posts its
// notification; in the foreground nothing is posted, and neither a malformed
// invitation nor a "ready" that starts no game posts anything.
#include "tests/support/online_app_fixture.h"

namespace velmora::shell::testing {
namespace {

class OnlineNotices : public OnlineAppFixture {
 protected:
  void SetUp() override {
    arranca_online();
    conecta_google("1184467", "Ana");
    notifications.status = platform::NotificationAuthorisation::authorised;
    toca("jugar_multi");
    toca("comienza");
  }
};

TEST_F(OnlineNotices, PostedOnlyWhileTheAppIsInTheBackground) {
  ASSERT_EQ(clients.size(), 1u);
  const struct {
    bool background;
    const char* cmd;
    protocol::Object params;
    const char* body;  // nullptr: nothing posted
  } cases[] = {
      {false, "ready", {}, nullptr},
      {false, "amigoaconectar", {{"amo", protocol::Value("77")}}, nullptr},
      // Not seated, so this "ready" starts no game (a seated start is told in
      // the lobby's own tests).
      {true, "ready", {}, nullptr},
      {true, "amigoaconectar", {{"amo", protocol::Value("77")}}, "TE HAN INVITADO A UNA PARTIDA PRIVADA"},
      {true, "amigoaconectar", {{"amo", protocol::Value(77)}}, nullptr},
  };
  for (const auto& c : cases) {
    notifications.posted.clear();
    if (c.background) lifecycle.deactivate();
    clients[0]->deliver_extension(c.cmd, c.params);
    h.loop.advance(20);
    ASSERT_EQ(notifications.posted.size(), c.body ? 1u : 0u) << c.cmd << " " << c.background;
    if (c.body) {
      EXPECT_EQ(notifications.posted[0].body, c.body);
    }
  }
}

}  // namespace
}  // namespace velmora::shell::testing
