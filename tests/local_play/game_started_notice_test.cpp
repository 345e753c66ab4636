// A game that starts while the app is in the background posts the
// game-started notification; in the foreground it posts nothing.
#include "platform/multiplayer/scripted_multiplayer_client.h"
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

class GameStartedNotice : public AppFixture {
 protected:
  // The client factory is replaced before the taps, so the game they open gets a scripted client.
  // Notifications are authorised here so that silence in the foreground cannot come from a missing
  // permission.
  void SetUp() override {
    arranca();
    app->plataforma().multijugador = [this] {
      auto c = std::make_unique<platform::ScriptedMultiplayerClient>(h.loop);
      clients.push_back(c.get());
      return c;
    };
    app->identidad.conectadoGoogle = true;
    app->identidad.myidGoogle = "1184467";
    app->identidad.myname = "Ana";
    notifications.status = platform::NotificationAuthorisation::authorised;
    toca("jugar_multi");
    toca("comienza");
  }
  // Observers only: the app owns the clients, so these pointers last no longer than it keeps them.
  std::vector<platform::ScriptedMultiplayerClient*> clients;
};

TEST_F(GameStartedNotice, PostedOnlyWhileTheAppIsInTheBackground) {
  ASSERT_EQ(clients.size(), 1u);
  // Foreground goes first because deactivate() is not undone; clearing the list makes each pass
  // count only its own notifications.
  for (const bool background : {false, true}) {
    notifications.posted.clear();
    if (background) lifecycle.deactivate();
    clients[0]->deliver_extension("ready", {});
    h.loop.advance(20);
    ASSERT_EQ(notifications.posted.size(), background ? 1u : 0u) << background;
    if (background) EXPECT_EQ(notifications.posted[0].body, "LA PARTIDA YA HA EMPEZADO");
  }
}

}  // namespace
}  // namespace velmora::shell::testing
