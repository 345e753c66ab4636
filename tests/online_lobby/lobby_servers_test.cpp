// Two players through the lobby of the real escoba-server on loopback, each
// with the WebSocket client: connection, login with a real ID token, the
// groups, the room list of a group, the group chat between two players who
// share a name, and a seat taken that the other sees.

#include <gtest/gtest.h>

#include "online/game/linea_chat.h"
#include "online/online_session.h"
#include "online/vestibulo_online.h"
#include "platform/display/text_field.h"
#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "tests/multiplayer/game_servers.h"
#include "tests/support/run_loop_until.h"

namespace velmora::online {
namespace {

namespace pr = protocol;

struct Jugador {
  Jugador(platform::RealEventLoop& loop, const platform::Library& library, std::uint16_t port, JugadorOnline who)
      : sesion(loop, [&loop] { return std::make_unique<platform::WebSocketMultiplayerClient>(loop); },
               platform::MultiplayerAddress{"127.0.0.1", port, false}),
        vestibulo(loop, library, raiz, sesion, {}),
        jugador(std::move(who)) {}
  std::string text(std::string_view name) const {
    auto* s = vestibulo.pantalla_actual();
    auto* t = s ? s->find_as<platform::TextField>(name) : nullptr;
    return t ? t->text() : "";
  }
  bool offers_login() const {
    auto* s = vestibulo.pantalla_actual();
    auto* b = s ? s->find("login_bt") : nullptr;
    return b && b->visible();
  }
  platform::DisplayObject raiz;
  OnlineSession sesion;
  VestibuloOnline vestibulo;
  JugadorOnline jugador;
};

TEST(LobbyOnServers, TwoPlayersMeetInAGroupAndChat) {
  velmora::testing::GameServers servers;
  ASSERT_TRUE(servers.ready()) << servers.error();
  platform::Library library(VELMORA_TEST_ASSETS);
  library.load_all();
  platform::RealEventLoop loop;
  const std::string ta = servers.token("3001", "Ana"), tb = servers.token("3002", "Ana");
  Jugador ana(loop, library, servers.port(), {"3001", "Ana", "", [ta] { return ta; }});
  Jugador otra(loop, library, servers.port(), {"3002", "Ana", "", [tb] { return tb; }});
  for (Jugador* j : {&ana, &otra}) {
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
  for (Jugador* j : {&ana, &otra})
    EXPECT_TRUE(velmora::testing::run_loop_until(loop, [&] { return j->text("text3") == "> Ana dice: hola\n"; }));

  ana.vestibulo.joinroom(1);
  ASSERT_TRUE(velmora::testing::run_loop_until(loop, [&] { return otra.vestibulo.salas()[1]->texto("numuser") == "1 / 2"; }));
  EXPECT_EQ(otra.vestibulo.salas()[1]->avatares().size(), 1u);
  EXPECT_EQ(otra.vestibulo.salas()[0]->texto("numuser"), "0 / 2");
}

}  // namespace
}  // namespace velmora::online
