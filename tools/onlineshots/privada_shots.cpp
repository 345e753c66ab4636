/*
 * Walks the private games' panels through their states and takes a picture of each. The lobby and
 * the private games share one session and one container, and al_lobby logs in before any panel
 * opens. From then on a call or a delivered server message changes the state, the loop's clock is
 * advanced so that it can take effect, and shot is called.
 */
#include "tools/onlineshots/privada_shots.h"

#include "online/online_lobby.h"
#include "online/private_games.h"
#include "platform/multiplayer/scripted_multiplayer_client.h"

namespace velmora::tools {

namespace {
namespace pr = protocol;

const std::vector<online::FriendRecord>& amigos() {
  static const std::vector<online::FriendRecord> lista{{"g-bea", "Bea", "yo"},     {"g-carlos", "Carlos", "yo"},
                                                {"g-dora", "Dora", ""},     {"g-eva", "Eva", "yo"},
                                                {"g-fran", "Francisco Javier", "yo"}, {"g-gil", "Gil", "yo"}};
  return lista;
}

pr::Message respuesta(const std::string& cmd, pr::Object params) {
  return {"extension_response", {{"cmd", cmd}, {"params", std::move(params)}}};
}

// Logged in to the scripted server, on the groups screen.
void al_lobby(platform::HeadlessStage& h, online::OnlineLobby& vestibulo, platform::ScriptedMultiplayerClient*& c) {
  vestibulo.cargapantalla2({"g-ana", "Ana", "", [] { return std::string("token"); }});
  h.loop.advance(20);
  vestibulo.loguea();
  h.loop.advance(20);
  // The server's answers in the order of a login: the user, the lobby room, then the group counts.
  c->deliver({"login", {{"user", pr::Object{{"id", 4}, {"name", "g-ana"}, {"vars", pr::Object{}}}}, {"zone", "escoba"}}});
  c->deliver({"room_join", {{"room", pr::Object{{"id", 1}, {"name", "The Lobby"}, {"group", ""},
                                                 {"users", pr::ObjectArray{}}, {"vars", pr::Object{}}}}}});
  c->deliver(respuesta("inLobby", {{"usuarios", pr::IntArray{3, 0}}, {"maxuser", pr::IntArray{100, 100}}}));
  h.loop.advance(20);
}
}  // namespace

void privada_shots(platform::HeadlessStage& h, const platform::Library& library,
                   const std::function<void(const std::string&)>& shot) {
  // Declared before the lobby and the private games, which take it by reference, so it is
  // destroyed after them.
  auto raiz = std::make_shared<platform::DisplayObject>();
  h.stage.add_child(raiz);
  platform::ScriptedMultiplayerClient* c = nullptr;
  // The session owns the client; c only borrows it to play the server. It is null until this
  // factory runs, so al_lobby takes the pointer by reference.
  online::OnlineSession session(h.loop, [&] {
    auto nuevo = std::make_unique<platform::ScriptedMultiplayerClient>(h.loop);
    c = nuevo.get();
    return nuevo;
  }, platform::MultiplayerAddress{"127.0.0.1", 9933, false});
  online::OnlineLobby vestibulo(h.loop, library, *raiz, session, {});
  online::PrivateGameHooks g;
  g.amigos = [] { return amigos(); };
  online::PrivateGames privada(h.loop, library, *raiz, session, std::move(g));
  al_lobby(h, vestibulo, c);
  privada.pantalla(vestibulo.pantalla());
  privada.pideamigos();
  pr::TextArray ids;
  for (const auto& a : amigos()) ids.push_back(a.id);
  // The flags pair with ids by position: the second, true, marks Carlos as playing. A friend added
  // to amigos() needs a flag here too.
  c->deliver(respuesta("amigosprivada", {{"amigos", ids}, {"jugando", pr::BoolArray{false, true, false, false, false, false}}}));
  h.loop.advance(20);
  shot("privada-amigos");
  // Invites Dora, whose flag above is false.
  privada.creaprivada(amigos()[2]);
  h.loop.advance(4000);
  shot("privada-esperando");
  c->deliver(respuesta("noquiere", {}));
  h.loop.advance(20);
  shot("privada-rechazada");
  privada.salir();
  c->deliver(respuesta("amigoaconectar", {{"amo", "g-carlos"}}));
  h.loop.advance(3000);
  shot("privada-invitacion");
  // The stage belongs to the caller and outlives this function, so the container must not stay on
  // it.
  raiz->remove_from_parent();
}

}  // namespace velmora::tools
