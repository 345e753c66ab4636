// The menu's way into online play: the session with the game server is made
// on first use and kept for the run; each visit opens the connection screen.

#include <optional>

#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "platform/store/recent_opponents.h"
#include "shell/pantopc.h"
#include "shell/velmora.h"

namespace velmora::shell {

namespace {
// The recent opponents of the signed-in player are its friends; no list
// without the store.
online::PrivateGameHooks ganchos_privadas(velmora& app) {
  online::PrivateGameHooks g;
  auto rivales = [&app]() -> std::optional<platform::RecentOpponents> {
    const auto& id = app.identidad.conectadoGoogle ? app.identidad.myidGoogle : app.identidad.myidApple;
    if (!app.memoria() || id.empty()) return std::nullopt;
    return platform::RecentOpponents(app.memoria()->memoria(), id);
  };
  g.amigos = [rivales] {
    std::vector<online::FriendRecord> amigos;
    if (auto r = rivales())
      for (const auto& o : r->list()) amigos.push_back({o.id, o.name, o.photo});
    return amigos;
  };
  g.anota_rival = [rivales](const online::FriendRecord& a) {
    if (auto r = rivales()) r->add({a.id, a.first_name, a.picture_url});
  };
  g.musica = [&app] { return app.musica(); };
  // The countdown's tick stops with the countdown.
  auto sonando = std::make_shared<platform::PlaybackId>(0);
  auto& sound = app.app_platform().sound;
  g.sonidos.play = [&app, &sound, sonando](std::string_view nombre, double volumen) {
    if (app.musica()) *sonando = sound.play(nombre, volumen);
  };
  g.sonidos.stop = [&sound, sonando](std::string_view) {
    if (*sonando != 0) sound.stop(*sonando);
    *sonando = 0;
  };
  g.carga_foto = app.app_platform().scores.fetch_picture;
  return g;
}
}  // namespace

// The options screen in its online form: two seats, and neither the seat
// count nor the computer's strength to choose.
void velmora::cargaopcionesmulti() {
  if (!identidad.conectadoGoogle && !identidad.conectadoIos) return muestra_nofacebook();
  abre_opciones([this] { cargapantalla2(); });
  pantallas.pantallaopciones->muestramulti();
}

void velmora::cargapantalla2() {
  if (!identidad.conectadoGoogle && !identidad.conectadoIos) return;
  quita_pantallas();
  prepara_online();
  online.vestibulo->cargapantalla2(jugador_online());
}

online::OnlinePlayer velmora::jugador_online() const {
  const bool google = identidad.conectadoGoogle;
  return {google ? identidad.myidGoogle : identidad.myidApple, identidad.myname, google ? identidad.myphoto : "",
          p_.scores.id_token};
}

void velmora::prepara_online() {
  if (online.vestibulo) return;
  auto fabrica = p_.multiplayer;
  if (!fabrica)
    fabrica = [this] {
      platform::WebSocketClientOptions o;
      o.log = [this](const std::string& l) { traza(l); };
      return std::make_unique<platform::WebSocketMultiplayerClient>(p_.loop, std::move(o));
    };
  online.sesion = std::make_unique<online::OnlineSession>(
      p_.loop, std::move(fabrica),
      platform::MultiplayerAddress{p_.settings.game_server_host,
                                   static_cast<std::uint16_t>(p_.settings.game_server_port),
                                   p_.settings.game_server_tls},
      [this](const std::string& l) { traza(l); });
  // A table left from a lost connection holds the old client: it goes first,
  // unless this connection is the way back to it.
  online.sesion->before_new_client([this] {
    if (!online.reconexion || !online.reconexion->connecting()) quita_mesa_de_conexion_vieja();
  });
  // Posted only while the app is in the background (the posting rule); the
  // game-start one comes with the table (a "ready" that starts a game).
  online.aviso_invitacion =
      online.sesion->router().on_command("amigoaconectar", [this](const protocol::Object& params) {
        if (!protocol::get_text(params, "amo")) return false;
        notificaciones_.post_invitation();
        return true;
      });
  online::LobbyHooks g;
  g.vuelvemenu = [this] { cargapantallauno(); };
  g.paratimer = [this] { paratimer(); };
  g.en_mesa = [this] { return pantallas.pantalla == 8; };
  g.game_room_joined = [this](const protocol::Object& room) { sienta_online(room); };
  // Seated and gone again before anyone came: no game to keep.
  g.game_room_left = [this] {
    if (online.partida && !online.partida->en_mesa()) quita_partida_online();
  };
  g.carga_foto = p_.scores.fetch_picture;
  g.pantalla = [this](unsigned codigo) {
    if (codigo != 0) pantallas.pantalla = codigo;
    if (online.privada) online.privada->pantalla(codigo);
  };
  online.vestibulo =
      std::make_unique<online::OnlineLobby>(p_.loop, p_.library, *pantallas.raiz, *online.sesion, std::move(g));
  online.reconexion = reconexion_online();
  // After the lobby, so that a room join reaches the lobby first.
  auto privadas = ganchos_privadas(*this);
  privadas.grupo = [this] { return online.vestibulo ? online.vestibulo->grupo() : 0u; };
  online.privada = std::make_unique<online::PrivateGames>(p_.loop, p_.library, *pantallas.raiz, *online.sesion,
                                                              std::move(privadas));
}

}  // namespace velmora::shell
