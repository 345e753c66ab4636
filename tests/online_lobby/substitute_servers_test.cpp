// Two online tables on the real escoba-server whose players never touch a
// card: each turn runs out, the server warns ("avisoordenador") and then
// tells the device to play ("juegaordenador"), and the device plays for its
// player, so the game goes on by itself. The server's own stand-in comes
// much later here, so every move seen is a device's. The limits leave the
// deal's flights time to land before a turn opens on the device.
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "online/game/partida_online.h"
#include "online/registra_partida.h"
#include "platform/display/stage.h"
#include "rules/random_source.h"
#include "table/table_settings.h"
#include "tests/multiplayer/game_servers.h"
#include "tests/online_lobby/lobby_player.h"
#include "tests/support/run_loop_until.h"

namespace velmora::online {
namespace {

namespace pr = protocol;
using testing::LobbyPlayer;
using velmora::testing::run_loop_until;

// A player's table with no finger on it, and the game commands it was sent.
struct MesaSinDedo {
  MesaSinDedo(platform::RealEventLoop& loop, const platform::Library& library, std::uint16_t port,
              const std::string& id, const std::string& token)
      : stage(loop), library(library) {
    LobbyHooks g;
    g.game_room_joined = [this](const pr::Object& room) { sienta(room); };
    g.en_mesa = [this] { return partida && partida->en_mesa(); };
    jugador = std::make_unique<LobbyPlayer>(loop, library, port, OnlinePlayer{id, "ANA", "", [token] { return token; }},
                                        std::move(g));
    for (const char* cmd : {"avisoordenador", "juegaordenador", "echacarta"})
      cuenta.push_back(jugador->sesion.router().on_command(cmd, [this, cmd](const pr::Object&) {
        ++recibidos[cmd];
        return true;
      }));
  }
  static PartidaOnlineHooks hooks() {
    PartidaOnlineHooks h;
    h.log = [](const std::string& line) { std::cerr << "table: " << line << "\n"; };
    return h;
  }
  void sienta(const pr::Object& room) {
    const auto sala = read_game_room(room, jugador->sesion.user_id());
    ASSERT_TRUE(sala);
    partida = std::make_unique<PartidaOnline>(stage, library, *jugador->sesion.client(), rnd, ajustes,
                                              hooks());
    partida->set_sala(*sala);
    registros = registra_partida(jugador->sesion.router(), *partida, [this] { return jugador->sesion.user_id(); });
  }
  platform::Stage stage;
  const platform::Library& library;
  escoba::seeded_random rnd{9};
  table::TableSettings ajustes;
  std::unique_ptr<LobbyPlayer> jugador;
  std::unique_ptr<PartidaOnline> partida;
  std::vector<Subscription> cuenta, registros;
  std::map<std::string, int> recibidos;
};

TEST(SubstituteOnServers, TablesWithNoFingerPlayOnWhenTheServerTellsThemTo) {
  velmora::testing::GameServers servers({"--turn-warning", "2500", "--turn-limit", "4000", "--substitute-after", "60000"});
  ASSERT_TRUE(servers.ready()) << servers.error();
  platform::Library library(VELMORA_TEST_ASSETS);
  library.load_all();
  platform::RealEventLoop loop;
  MesaSinDedo a(loop, library, servers.port(), "3201", servers.token("3201", "ANA"));
  MesaSinDedo b(loop, library, servers.port(), "3202", servers.token("3202", "ANA"));
  for (MesaSinDedo* m : {&a, &b}) {
    LobbyPlayer& j = *m->jugador;
    j.vestibulo.cargapantalla2(j.jugador);
    ASSERT_TRUE(run_loop_until(loop, [&] { return j.offers_login(); }));
    j.vestibulo.loguea();
    ASSERT_TRUE(run_loop_until(loop, [&] { return j.vestibulo.pantalla() == 6 && !j.vestibulo.esperando(); }));
    j.vestibulo.joingrupo(1);
    ASSERT_TRUE(run_loop_until(loop, [&] { return !j.vestibulo.esperando() && !j.vestibulo.salas().empty(); }));
    j.vestibulo.joinroom(0);
    ASSERT_TRUE(run_loop_until(loop, [&] { return m->partida != nullptr; }));
  }
  // Each device told to play at least once, and both moves relayed to both.
  auto played = [&] {
    for (MesaSinDedo* m : {&a, &b})
      if (m->recibidos["juegaordenador"] < 1 || m->recibidos["echacarta"] < 2) return false;
    return true;
  };
  for (int i = 0; i < 4 && !played(); ++i) run_loop_until(loop, played);
  ASSERT_TRUE(played()) << a.recibidos["juegaordenador"] << a.recibidos["echacarta"] << " "
                        << b.recibidos["juegaordenador"] << b.recibidos["echacarta"];
  for (MesaSinDedo* m : {&a, &b}) {
    EXPECT_GE(m->recibidos["avisoordenador"], 1);
    EXPECT_TRUE(m->partida->en_mesa());
  }
}

}  // namespace
}  // namespace velmora::online
