// The game server gone (stopped, or killed without a word) while a player is
// on each screen of the way in: the connection screen offers to connect
// again; from the groups or the room list the player is taken back to the
// connection screen, which tries at once and, finding no server, offers to
// connect again. Never a crash.
#include <signal.h>

#include <gtest/gtest.h>

#include "tests/multiplayer/game_servers.h"
#include "tests/online_lobby/lobby_player.h"
#include "tests/support/run_loop_until.h"

namespace velmora::online {
namespace {

using testing::LobbyPlayer;
using velmora::testing::run_loop_until;

struct Lost {
  const char* name;
  unsigned screen;  // where the player stands when the server goes
  int signal;
};

std::ostream& operator<<(std::ostream& out, const Lost& c) { return out << c.name; }

class ConnectionLostOnServers : public ::testing::TestWithParam<Lost> {};

// Walks the player from the connection screen to `screen`.
void go_to(platform::RealEventLoop& loop, LobbyPlayer& j, unsigned screen) {
  j.vestibulo.cargapantalla2(j.jugador);
  ASSERT_TRUE(run_loop_until(loop, [&] { return j.offers_login(); }));
  if (screen == 5) return;
  j.vestibulo.loguea();
  ASSERT_TRUE(run_loop_until(loop, [&] { return j.vestibulo.pantalla() == 6 && !j.vestibulo.esperando(); }));
  if (screen == 6) return;
  j.vestibulo.joingrupo(1);
  ASSERT_TRUE(run_loop_until(loop, [&] { return !j.vestibulo.esperando() && !j.vestibulo.salas().empty(); }));
}

TEST_P(ConnectionLostOnServers, TheScreenShowsWhatIsLeftToDo) {
  const Lost& c = GetParam();
  velmora::testing::GameServers servers;
  ASSERT_TRUE(servers.ready()) << servers.error();
  platform::Library library(VELMORA_TEST_ASSETS);
  library.load_all();
  platform::RealEventLoop loop;
  const std::string token = servers.token("3101", "Ana");
  LobbyPlayer ana(loop, library, servers.port(), {"3101", "Ana", "", [token] { return token; }});
  go_to(loop, ana, c.screen);
  ASSERT_EQ(ana.vestibulo.pantalla(), c.screen);

  ::kill(servers.server().pid(), c.signal);
  servers.server().stop();
  // Back on the connection screen (from 6 and 7 through a new attempt, which fails).
  ASSERT_TRUE(run_loop_until(loop, [&] { return ana.vestibulo.pantalla() == 5 && ana.shows("conectar_bt"); }))
      << "on screen " << ana.vestibulo.pantalla();
  EXPECT_FALSE(ana.offers_login());
  EXPECT_FALSE(ana.vestibulo.esperando());
  EXPECT_EQ(ana.text("estado"), "SIN CONEXIÓN");
}

INSTANTIATE_TEST_SUITE_P(
    EachScreen, ConnectionLostOnServers,
    ::testing::Values(Lost{"connection_screen_stopped", 5, SIGTERM}, Lost{"connection_screen_killed", 5, SIGKILL},
                      Lost{"groups_stopped", 6, SIGTERM}, Lost{"groups_killed", 6, SIGKILL},
                      Lost{"room_list_stopped", 7, SIGTERM}, Lost{"room_list_killed", 7, SIGKILL}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::online
