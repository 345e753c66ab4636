// The app starts its online table when the player sits in a game room, shows
// it as screen 8, puts the online record panel on its options sheet and
// takes it down again when the game goes back to the groups; a countdown's
// sound stops with it, and a probe that fails as the player leaves ends on
// the menu.
#include "platform/http/http_errors.h"
#include "platform/http/scripted_http_client.h"
#include "tests/support/online_app_fixture.h"

namespace velmora::shell::testing {
namespace {

namespace pr = protocol;

pr::Object usuario(std::int64_t id, int player_id, const std::string& nombre) {
  return {{"id", pr::Value(id)},
          {"name", pr::Value("sub" + std::to_string(id))},
          {"player_id", pr::Value(player_id)},
          {"vars", pr::Value(pr::Object{{"nombre", pr::Value(nombre)}, {"grupo", pr::Value(1)}})}};
}

pr::Object sala() {
  return {{"id", pr::Value(7)},          {"name", pr::Value("Salón 1")},
          {"group", pr::Value("Grupo1")}, {"max_users", pr::Value(2)},
          {"users", pr::Value(pr::ObjectArray{usuario(11, 1, "ANA"), usuario(22, 2, "LUIS")})},
          {"vars", pr::Value(pr::Object{})}};
}

class OnlineTable : public OnlineAppFixture {
 protected:
  void SetUp() override {
    arranca_online();
    conecta_google("1184467", "Ana", "ana@example.com");
    toca("jugar_multi");
    toca("comienza");
    ASSERT_EQ(clients.size(), 1u);
    client().deliver({"login", {{"user", pr::Object{{"id", 11}, {"name", "1184467"}, {"vars", pr::Object{}}}},
                                {"zone", "escoba"}}});
    client().deliver({"room_join", {{"room", pr::Object{{"id", pr::Value(1)}, {"name", pr::Value("The Lobby")},
                                                        {"users", pr::Value(pr::ObjectArray{})}}}}});
    client().deliver({"room_join", {{"room", sala()}}});
    h.loop.advance(20);
  }
  // The server's deal; the device deals it out.
  void reparte() {
    client().deliver_extension("ready", {{"cartas", pr::Value(pr::IntArray{8, 20, 39})},
                                         {"turno", pr::Value(1)},
                                         {"cartaspuestas", pr::Value(pr::IntArray{7, 13, 24, 35})}});
    h.loop.advance(6000);
  }
  platform::ScriptedMultiplayerClient& client() { return *clients.back(); }
};

TEST_F(OnlineTable, SittingInAGameRoomStartsTheTableAsScreenEight) {
  ASSERT_NE(app->online.partida, nullptr);
  reparte();
  EXPECT_EQ(app->pantallas.pantalla, 8u);
  ASSERT_TRUE(app->online.partida->en_mesa());
  EXPECT_EQ(app->online.partida->vista()->hand(1).size(), 3u);
  EXPECT_EQ(store("partidasjugadasmult"), 1u);
}

// The table of a lost connection holds that connection's client: a new
// connection drops the table (and a result screen over it) before the old
// client goes, so nothing left on screen can reach a client that is gone.
TEST_F(OnlineTable, ANewConnectionDropsTheTableOfTheOldOne) {
  reparte();
  client().lose_connection();
  h.loop.advance(20);
  app->online.sesion->connect();
  h.loop.advance(20);
  EXPECT_EQ(app->online.partida, nullptr);
  EXPECT_EQ(app->pantallas.tablafinal, nullptr);
  EXPECT_NE(app->pantallas.pantalla, 8u);
  EXPECT_EQ(clients.size(), 2u);
}

TEST_F(OnlineTable, TheOptionsSheetCarriesTheOnlineRecordPanel) {
  reparte();
  app->online.partida->opcm();
  ASSERT_NE(app->online.partida->opciones(), nullptr);
  EXPECT_NE(app->online.partida->opciones()->object().find("googlenofriends1"), nullptr);
}

TEST_F(OnlineTable, LeavingForTheGroupsDropsTheTable) {
  reparte();
  app->online.partida->nuevapartidam();
  h.loop.advance(20);
  EXPECT_EQ(app->online.partida, nullptr);
  EXPECT_NE(app->pantallas.pantalla, 8u);
  EXPECT_EQ(client().extensions_sent("outGroup").size(), 1u);
}

// The same table with a score server's HTTP client, so the connectivity
// probe is sent; the test answers it.
class OnlineTableProbed : public OnlineTable {
 protected:
  OnlineTableProbed() { http = &web; }
  // Fails every probe still waiting, as a device without network would.
  void sin_red() {
    while (web.fail(settings.probe_page, {platform::kHttpNoConnection, "no network"})) {
    }
    h.loop.advance(20);
  }
  std::size_t sondeos() const {
    std::size_t n = 0;
    for (const auto& r : web.requests()) n += r.url == settings.probe_page;
    return n;
  }
  platform::ScriptedHttpClient web{h.loop};
};

// A countdown stopped early stops the sound it started.
TEST_F(OnlineTableProbed, TheCountdownSoundStopsWithTheCountdown) {
  reparte();
  client().deliver_extension("repartido", {{"turno", pr::Value(1)}});  // this player's turn
  h.loop.advance(3000);
  client().deliver_extension("avisoordenador", {});
  h.loop.advance(5500);
  ASSERT_EQ(cuenta("crono"), 1);
  ASSERT_TRUE(app->online.partida->aviso());
  client().deliver_extension("juegaordenador", {});  // the device plays for its player: no more countdown
  h.loop.advance(20);
  EXPECT_FALSE(app->online.partida->aviso());
  for (const auto& p : sound.plays())
    if (p.name == "crono") {
      EXPECT_TRUE(p.stopped);
    }
}

TEST_F(OnlineTableProbed, LeavingWithoutNetworkEndsOnTheMenuOffline) {
  reparte();
  ASSERT_TRUE(toca("homebt"));
  ASSERT_TRUE(toca("sibt"));
  EXPECT_EQ(sondeos(), 1u);
  EXPECT_EQ(client().sent_of("join_room").size(), 1u);  // connected: on its way to the lobby
  sin_red();
  EXPECT_EQ(app->online.partida, nullptr);
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_FALSE(client().connected()) << "a lobby join answered now would come over the menu";
  // The lobby's answer, late, brings back no online screen.
  client().deliver({"room_join", {{"room", pr::Object{{"id", pr::Value(1)}, {"name", pr::Value("The Lobby")},
                                                      {"users", pr::Value(pr::ObjectArray{})}}}}});
  h.loop.advance(20);
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_EQ(app->online.vestibulo->pantalla(), 0u);
}

// A probe that fails only once the player sits at another game leaves that game be.
TEST_F(OnlineTableProbed, AProbeOfAnEarlierLeaveDoesNotEndTheNextGame) {
  reparte();
  ASSERT_TRUE(toca("homebt"));
  ASSERT_TRUE(toca("sibt"));
  client().deliver({"room_join", {{"room", pr::Object{{"id", pr::Value(1)}, {"name", pr::Value("The Lobby")},
                                                      {"users", pr::Value(pr::ObjectArray{})}}}}});
  h.loop.advance(20);
  client().deliver({"room_join", {{"room", sala()}}});
  h.loop.advance(20);
  ASSERT_NE(app->online.partida, nullptr);
  reparte();
  sin_red();
  ASSERT_NE(app->online.partida, nullptr);
  EXPECT_TRUE(app->online.partida->en_mesa());
  EXPECT_EQ(app->pantallas.pantalla, 8u);
  EXPECT_TRUE(client().connected());
}

TEST_F(OnlineTableProbed, LeavingTheResultScreenWithoutNetworkEndsOnTheMenu) {
  reparte();
  app->online.partida->nuevapartidam();  // the result screen's menu button
  h.loop.advance(20);
  EXPECT_EQ(app->online.vestibulo->pantalla(), 6u);
  EXPECT_EQ(sondeos(), 1u);
  sin_red();
  EXPECT_EQ(app->online.vestibulo->pantalla(), 0u);
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_TRUE(visible("jugar_multi"));
}

// The sheet over the game is of the online kind; its failed probe only tells.
TEST_F(OnlineTableProbed, TheOptionsSheetIsOfTheOnlineKind) {
  app->memoria()->memoria().write("ganadasmult", std::int64_t{3});
  app->memoria()->memoria().write("ganadasind2jfacil", std::int64_t{8});
  app->memoria()->memoria().flush();
  reparte();
  ASSERT_TRUE(toca("confbt"));
  ASSERT_NE(app->online.partida->opciones(), nullptr);
  EXPECT_EQ(app->juego.opciones.ajustes.dificultad, escoba::modo::multi);
  EXPECT_EQ(app->juego.opciones.ajustes.numjugadores, 2u);
  auto* puntos = app->online.partida->opciones()->object().find("puntuacion")->find("puntos");
  EXPECT_FALSE(puntos->visible());
  EXPECT_EQ(puntos->find_as<platform::TextField>("puntos")->text(), "3");
  EXPECT_EQ(sondeos(), 1u);
  sin_red();
  EXPECT_EQ(app->pantallas.nointernet.size(), 1u);
  EXPECT_TRUE(app->online.partida && app->online.partida->en_mesa()) << "the game goes on";
}

}  // namespace
}  // namespace velmora::shell::testing
