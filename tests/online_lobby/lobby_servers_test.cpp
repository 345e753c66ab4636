// Two players through the lobby of the real escoba-server on loopback, each
// with the WebSocket client: connection, login with a real ID token, the
// groups, the room list of a group, the group chat between two players who
// share a name, and a seat taken that the other sees.

#include <gtest/gtest.h>

#include "online/widgets/linea_chat.h"
#include "tests/online_lobby/lobby_player.h"
#include "tests/multiplayer/game_servers.h"
#include "tests/support/run_loop_until.h"

namespace velmora::online {
namespace {

namespace pr = protocol;

using testing::LobbyPlayer;

TEST(LobbyOnServers, TwoPlayersMeetInAGroupAndChat) {
  velmora::testing::GameServers servers;
  ASSERT_TRUE(servers.ready()) << servers.error();
  platform::Library library(VELMORA_TEST_ASSETS);
  library.load_all();
  platform::RealEventLoop loop;
  const std::string ta = servers.token("3001", "Ana"), tb = servers.token("3002", "Ana");
  LobbyPlayer ana(loop, library, servers.port(), {"3001", "Ana", "", [ta] { return ta; }});
  LobbyPlayer otra(loop, library, servers.port(), {"3002", "Ana", "", [tb] { return tb; }});
  for (LobbyPlayer* j : {&ana, &otra}) {
    j->vestibulo.cargapantalla2(j->jugador);
    ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return j->offers_login(); }));
    j->vestibulo.loguea();
    ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return j->vestibulo.pantalla() == 6 && !j->vestibulo.esperando(); }));
    j->vestibulo.joingrupo(1);
    ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return !j->vestibulo.esperando() && !j->vestibulo.salas().empty(); }));
  }
  EXPECT_EQ(ana.vestibulo.salas().size(), 50u);
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return ana.text("text1") == "> Ana\n> Ana\n"; }));

  ana.vestibulo.chatpb();
  lineachat(*ana.vestibulo.chat_panel())->insert("hola");
  ana.vestibulo.enviarchatpb1();
  for (LobbyPlayer* j : {&ana, &otra})
    EXPECT_TRUE(velmora::testing::run_loop_until(loop, [&] { return j->text("text3") == "> Ana dice: hola\n"; }));
  // And back: the other of the same name is heard too.
  otra.vestibulo.chatpb();
  lineachat(*otra.vestibulo.chat_panel())->insert("qué tal");
  otra.vestibulo.enviarchatpb1();
  for (LobbyPlayer* j : {&ana, &otra})
    EXPECT_TRUE(velmora::testing::run_loop_until(
        loop, [&] { return j->text("text3") == "> Ana dice: hola\n> Ana dice: qué tal\n"; }));

  ana.vestibulo.joinroom(1);
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return otra.vestibulo.salas()[1]->texto("numuser") == "1 / 2"; }));
  EXPECT_EQ(otra.vestibulo.salas()[1]->avatares().size(), 1u);
  EXPECT_EQ(otra.vestibulo.salas()[0]->texto("numuser"), "0 / 2");
}

}  // namespace
}  // namespace velmora::online
