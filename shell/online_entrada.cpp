// The menu's way into online play: the session with the game server is made
// on first use and kept for the run; each visit opens the connection screen.

#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "shell/velmora.h"

namespace velmora::shell {

void velmora::cargaopcionesmulti() {
  if (!identidad.conectadoGoogle && !identidad.conectadoIos) return muestra_aviso(pantallas.nofacebook, "nofacebook");
  if (anuncios_.existe()) anuncios_.muestraIntersticial();
  quita_pantallas();
  prepara_online();
  online.vestibulo->cargapantalla2(jugador_online());
}

online::JugadorOnline velmora::jugador_online() const {
  const bool google = identidad.conectadoGoogle;
  return {google ? identidad.myidGoogle : identidad.myidApple, identidad.myname, google ? identidad.myphoto : "",
          p_.puntos.token_id};
}

void velmora::prepara_online() {
  if (online.vestibulo) return;
  auto fabrica = p_.multijugador;
  if (!fabrica)
    fabrica = [this] {
      platform::WebSocketClientOptions o;
      o.log = [this](const std::string& l) { traza(l); };
      return std::make_unique<platform::WebSocketMultiplayerClient>(p_.loop, std::move(o));
    };
  online.sesion = std::make_unique<online::OnlineSession>(
      p_.loop, std::move(fabrica),
      platform::MultiplayerAddress{p_.settings.servidor_juego, static_cast<std::uint16_t>(p_.settings.puerto_juego),
                                   p_.settings.tls_juego},
      [this](const std::string& l) { traza(l); });
  online::GanchosVestibulo g;
  g.vuelvemenu = [this] { cargapantallauno(); };
  g.paratimer = [this] { paratimer(); };
  g.en_mesa = [this] { return pantallas.pantalla == 8; };
  g.carga_foto = p_.puntos.carga_foto;
  g.pantalla = [this](unsigned codigo) {
    if (codigo != 0) pantallas.pantalla = codigo;
  };
  online.vestibulo =
      std::make_unique<online::VestibuloOnline>(p_.loop, p_.library, *pantallas.raiz, *online.sesion, std::move(g));
}

}  // namespace velmora::shell
