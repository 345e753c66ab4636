#pragma once
// One player's lobby on the real loop with the WebSocket client, for tests
// against escoba-server on loopback: its session, the lobby screens and what
// they show.
#include <memory>
#include <string>
#include <string_view>

#include "online/online_session.h"
#include "online/online_lobby.h"
#include "platform/display/library.h"
#include "platform/display/text_field.h"
#include "platform/loop/real_event_loop.h"
#include "platform/multiplayer/websocket_multiplayer_client.h"

namespace velmora::online::testing {

struct LobbyPlayer {
  LobbyPlayer(platform::RealEventLoop& loop, const platform::Library& library, std::uint16_t port, OnlinePlayer who,
          LobbyHooks ganchos = {})
      : sesion(loop, [&loop] { return std::make_unique<platform::WebSocketMultiplayerClient>(loop); },
               platform::MultiplayerAddress{"127.0.0.1", port, false}),
        vestibulo(loop, library, raiz, sesion, std::move(ganchos)),
        jugador(std::move(who)) {}
  std::string text(std::string_view name) const {
    auto* s = vestibulo.pantalla_actual();
    auto* t = s ? s->find_as<platform::TextField>(name) : nullptr;
    return t ? t->text() : "";
  }
  bool shows(std::string_view name) const {
    auto* s = vestibulo.pantalla_actual();
    auto* b = s ? s->find(name) : nullptr;
    return b && b->visible();
  }
  bool offers_login() const { return shows("login_bt"); }
  platform::DisplayObject raiz;
  OnlineSession sesion;
  OnlineLobby vestibulo;
  OnlinePlayer jugador;
};

}  // namespace velmora::online::testing
