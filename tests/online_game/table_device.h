#pragma once
// One device of an online game in a test: a stage on a shared virtual
// loop, a scripted client whose extension responses and public messages go
// to the game's handlers by command name (as the app's dispatcher does), a
// finger that touches cards and buttons through hit-testing, and records of
// the sounds played and the "estado" values set.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "online/game/partida_online.h"
#include "online/recibemensaje.h"
#include "online/registra_partida.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/virtual_event_loop.h"
#include "platform/multiplayer/message_client.h"
#include "platform/multiplayer/scripted_multiplayer_client.h"
#include "rules/random_source.h"
#include "table/capturavisible.h"
#include "table/finger.h"

namespace velmora::online::testing {

namespace pr = protocol;

inline pr::Object usuario(std::int64_t id, int player_id, const std::string& nombre, const std::string& photo = "") {
  return {{"id", pr::Value(id)},
          {"name", pr::Value("sub" + std::to_string(id))},
          {"player_id", pr::Value(player_id)},
          {"vars", pr::Value(pr::Object{{"nombre", pr::Value(nombre)}, {"photo", pr::Value(photo)},
                                        {"grupo", pr::Value(1)}})}};
}

// The room of a game between users 11 (player id 1) and 22 (player id 2).
inline pr::Object sala(const std::string& nombre1 = "ANA", const std::string& nombre2 = "LUIS",
                       const std::string& photo1 = "", const std::string& photo2 = "") {
  return {{"id", pr::Value(7)},
          {"name", pr::Value("Salón 1")},
          {"group", pr::Value("Grupo1")},
          {"max_users", pr::Value(2)},
          {"users", pr::Value(pr::ObjectArray{usuario(11, 1, nombre1, photo1), usuario(22, 2, nombre2, photo2)})},
          {"vars", pr::Value(pr::Object{})}};
}

// A photo asked for, and where to deliver it.
struct PictureRequest {
  std::string url;
  std::function<void(platform::DisplayObject::Ptr)> llega;
};

inline pr::Object ints(const std::string& key, std::vector<int> v) {
  return {{key, pr::Value(pr::IntArray(v.begin(), v.end()))}};
}

inline pr::Object reparto(int turno, std::vector<int> cartas, std::vector<int> mesa = {}) {
  pr::Object o = ints("cartas", std::move(cartas));
  o["turno"] = pr::Value(turno);
  if (!mesa.empty()) o["cartaspuestas"] = pr::Value(pr::IntArray(mesa.begin(), mesa.end()));
  return o;
}

struct TableDevice {
  // A device on the scripted client, seated at `room` as user `user_id`.
  TableDevice(platform::VirtualEventLoop& loop, const platform::Library& library, std::int64_t user_id,
              const pr::Object& room = sala())
      : user_id(user_id), stage(loop), client(loop), rnd(7) {
    juega_con(library, client);
    client.on_request([this](const pr::Message& m) {
      const pr::Object vars = pr::get_object(m.fields, "vars").value_or(pr::Object{});
      if (auto e = pr::get_int(vars, "estado")) estados.push_back(static_cast<int>(*e));
    });
    client.connect({});
    if (auto s = read_game_room(room, user_id)) game->set_sala(*s);
  }
  // A device on another client (one of a zone in process): its user and room
  // come from the zone's login and room join.
  TableDevice(platform::VirtualEventLoop& loop, const platform::Library& library, platform::MessageClient& net)
      : user_id(0), stage(loop), client(loop), rnd(7) {
    juega_con(library, net);
    net.connect({});
  }

  void touch_card(int n) {
    if (auto* c = game->vista() ? game->vista()->card(n) : nullptr) table::touch_card(stage, *c);
  }
  bool press(platform::DisplayObject* button) { return table::press(stage, button); }
  std::vector<pr::Object> sent(const std::string& cmd) const { return client.extensions_sent(cmd); }
  int count_sound(const std::string& name) const {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
  }

  void juega_con(const platform::Library& library, platform::MultiplayerClient& net) {
    PartidaOnlineHooks hooks;
    hooks.play_sound = [this](std::string_view n, double) { sounds.emplace_back(n); };
    hooks.stop_sound = [this](std::string_view n) { stopped.emplace_back(n); };
    hooks.cuenta_jugada = [this] { ++jugadas; };
    hooks.cuenta_ganada = [this] { ++ganadas; };
    hooks.muestra_resultado = [this](bool won) { resultados.push_back(won); };
    hooks.menu = [this] { ++menus; };
    hooks.log = [this](const std::string& line) { logs.push_back(line); };
    hooks.carga_foto = [this](const std::string& url, std::function<void(platform::DisplayObject::Ptr)> llega) {
      fotos.push_back({url, std::move(llega)});
    };
    game = std::make_unique<PartidaOnline>(stage, library, net, rnd, settings, hooks);
    registros = registra_partida(router, *game, [this] { return user_id; });
    platform::MultiplayerHandlers h;
    // The end of a connection reaches the dispatcher once, with the app's reasons too.
    h.on_message = [this](const pr::Message& m) {
      if (m.type == pr::event::kLogin)
        user_id = pr::get_int(pr::get_object(m.fields, "user").value_or(pr::Object{}), "id").value_or(user_id);
      if (m.type != "connection_lost") router.recibemensaje(m);
    };
    h.on_connection_lost = [this](const platform::ConnectionLost& lost) {
      router.recibemensaje({"connection_lost", {{"reason", pr::Value(lost.reason)}}});
    };
    net.set_handlers(h);
  }

  std::int64_t user_id;  // the server's number of this device's user
  platform::Stage stage;
  platform::ScriptedMultiplayerClient client;
  escoba::seeded_random rnd;
  table::TableSettings settings;
  std::unique_ptr<PartidaOnline> game;
  RecibeMensaje router{[this](const std::string& line) { logs.push_back(line); }};
  std::vector<Subscription> registros;
  std::vector<std::string> sounds, stopped, logs;
  std::vector<int> estados;
  std::vector<PictureRequest> fotos;
  std::vector<bool> resultados;
  int jugadas = 0, ganadas = 0, menus = 0;
};

// The device's player takes what its table shows it can, or puts a card down.
inline void juega_lo_visible(TableDevice& d) {
  const auto* v = d.game->vista();
  if (!v || !v->touchable() || v->hand(1).empty()) return;
  for (int n : table::capturavisible(*v)) d.touch_card(n);
  d.press(&d.game->pantallacincom()->jugar_bt());
}

// Delivers a command to a device and lets the loop hand it over.
inline void manda(platform::VirtualEventLoop& loop, TableDevice& d, const std::string& cmd, pr::Object params = {}) {
  d.client.deliver_extension(cmd, std::move(params));
  loop.advance(0);
}

}  // namespace velmora::online::testing
