// The lobby's screens drawn offscreen to PNG, to be looked at: the
// connection screen connected, the groups, a room list with seated players,
// a started game and the chat, and the chat panel: empty, with a line
// typed, with one longer than the field (scrolled) and back at its start.
// The pictures go to $VELMORA_LOBBY_SHOTS when set, else to a temporary folder.

#include "lobby_fixture.h"
#include "tests/support/stage_pictures.h"

namespace velmora::online::testing {
namespace {

class LobbyPictures : public LobbyFixture {
 protected:
  void SetUp() override { ASSERT_EQ(pictures_.open(h_.stage), ""); }
  void shot(const std::string& name) { pictures_.shot(h_.stage, name); }

  velmora::testing::StagePictures pictures_{"VELMORA_LOBBY_SHOTS"};
};

TEST_F(LobbyPictures, ConnectionGroupsRoomListAndChat) {
  refuse_next_ = true;
  vestibulo_->cargapantalla2(jugador());
  run();
  shot("online-conexion-fallida");
  ASSERT_TRUE(tap("conectar_bt"));
  shot("online-conexion");
  ASSERT_TRUE(tap("login_bt"));
  shot("online-grupos");
  ASSERT_TRUE(tap("regla1"));
  client().deliver(extension_event("inGroup", {{"room0", room_array(1, {"Ana", "Bea"}, true)},
                                               {"room1", room_array(1, {"Carlos"}, false)},
                                               {"room2", room_array(1, {}, false)},
                                               {"usuariosgrupo", pr::TextArray{"Ana", "Bea", "Carlos"}}}));
  for (const char* m : {"¡Hola a todos!", "¿Alguien juega una partida?", "Yo, en la sala 2"})
    client().deliver(extension_event("chatinGroup", {{"msj", m}, {"player", "Carlos"}}));
  run();
  shot("online-salas");
  ASSERT_TRUE(tap("chat_bt"));
  shot("online-chat-vacio");
  type("¿Jugamos una?");
  shot("online-chat");
  type(" Estoy en la sala 2 esperando a alguien con ganas de jugar");
  shot("online-chat-largo");
  press(platform::Key::home);
  shot("online-chat-inicio");
}

}  // namespace
}  // namespace velmora::online::testing
