// Private games in the whole app: the groups screen's button offers the
// recent opponents kept in the store "zovori250", the opponent of a game
// that starts goes to the front of them (and stays after a restart), and an
// invitation in the background posts the notification and leaves the accept
// dialog waiting for the player.

#include "platform/store/recent_opponents.h"
#include "tests/support/online_app_fixture.h"

namespace velmora::shell::testing {
namespace {

namespace pr = protocol;

pr::Message extension(const std::string& cmd, pr::Object params) {
  return {"extension_response", {{"cmd", cmd}, {"params", std::move(params)}}};
}

pr::Object usuario(std::int64_t id, const std::string& name, int seat, const std::string& nombre) {
  return {{"id", id}, {"name", name}, {"player_id", seat}, {"vars", pr::Object{{"nombre", nombre}, {"photo", ""}}}};
}

class AppPrivateGames : public OnlineAppFixture {
 protected:
  void SetUp() override {
    arranca_online();
    conecta_google("g-ana", "Ana");
  }
  platform::RecentOpponents rivales() { return platform::RecentOpponents(app->memoria()->memoria(), "g-ana"); }
  platform::ScriptedMultiplayerClient& cliente() { return *clients.back(); }
  void entrega(pr::Message m) {
    cliente().deliver(std::move(m));
    h.loop.advance(20);
  }
  // Signed in to the scripted server, on the groups screen.
  void al_lobby() {
    ASSERT_TRUE(toca("jugar_multi"));
    ASSERT_TRUE(toca("comienza"));
    ASSERT_TRUE(toca("login_bt"));
    entrega({"login", {{"user", pr::Object{{"id", 4}, {"name", "g-ana"}, {"vars", pr::Object{}}}}, {"zone", "escoba"}}});
    entrega({"room_join", {{"room", pr::Object{{"id", 1}, {"name", "The Lobby"}, {"group", ""}, {"users", pr::ObjectArray{}},
                                                {"vars", pr::Object{}}}}}});
    ASSERT_EQ(app->pantallas.pantalla, 6u);
  }
};

TEST_F(AppPrivateGames, TheFriendsOfferedAreTheRecentOpponentsAndANewGameAddsItsOpponent) {
  ASSERT_TRUE(rivales().add({"g-carlos", "Carlos", ""}));
  ASSERT_TRUE(rivales().add({"g-bea", "Bea", ""}));
  al_lobby();
  ASSERT_TRUE(visible("amigospriv_bt"));
  ASSERT_TRUE(toca("amigospriv_bt"));
  ASSERT_EQ(cliente().extensions_sent("amigosprivada").size(), 1u);
  EXPECT_EQ(cliente().extensions_sent("amigosprivada")[0],
            (pr::Object{{"listaamigos", pr::TextArray{"g-bea", "g-carlos"}}}));
  entrega(extension("amigosprivada", {{"amigos", pr::TextArray{"g-carlos"}}, {"jugando", pr::BoolArray{false}}}));
  auto* panel = app->online.privada->faceamigospriv();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->avatares().size(), 1u);
  EXPECT_EQ(panel->avatares()[0]->nombre(), "Carlos");
  ASSERT_TRUE(toca("continuabt"));
  EXPECT_FALSE(visible("facefriends2"));

  // A public game against Luis begins.
  ASSERT_TRUE(toca("regla1"));
  entrega({"room_join", {{"room", pr::Object{{"id", 12}, {"name", "Salón 1"}, {"group", "Grupo1"},
                                              {"users", pr::ObjectArray{usuario(4, "g-ana", 1, "Ana"), usuario(7, "g-luis", 2, "Luis")}},
                                              {"vars", pr::Object{}}}}}});
  EXPECT_FALSE(visible("amigospriv_bt"));
  entrega(extension("ready", {{"turno", 1}, {"cartas", pr::IntArray{1, 2, 3}}, {"cartaspuestas", pr::IntArray{4, 5, 6, 7}}}));
  EXPECT_EQ(app->pantallas.pantalla, 8u);
  reinicia();
  const auto kept = rivales().list();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0], (platform::RecentOpponent{"g-luis", "Luis", ""}));
  EXPECT_EQ(kept[1].id, "g-bea");
}

TEST_F(AppPrivateGames, AnInvitationInTheBackgroundPostsTheNotificationAndTheDialogWaits) {
  notifications.status = platform::NotificationAuthorisation::authorised;
  al_lobby();
  app->onDeactivate();
  entrega(extension("amigoaconectar", {{"amo", "g-bea"}}));
  ASSERT_EQ(notifications.posted.size(), 1u);
  EXPECT_EQ(notifications.posted[0].body, "TE HAN INVITADO A UNA PARTIDA PRIVADA");
  app->onActivate();
  ASSERT_TRUE(visible("facepriv1"));
  ASSERT_TRUE(toca("aceptar_bt"));
  EXPECT_EQ(pr::get_text(cliente().sent_of("join_room").back().fields, "room"), "g-bea");
  EXPECT_FALSE(visible("facepriv1"));
}

}  // namespace
}  // namespace velmora::shell::testing
