// The lobby's screens drawn offscreen to PNG, to be looked at: the
// connection screen connected, the groups, a room list with seated players,
// a started game and the chat, and the chat panel: empty, with a line
// typed, with one longer than the field (scrolled) and back at its start.
// The pictures go to $VELMORA_LOBBY_SHOTS when set, else to a temporary folder.

#include <cstdlib>

#include "lobby_fixture.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "tests/store/temp_folder.h"

namespace velmora::online::testing {
namespace {

class LobbyPictures : public LobbyFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    ASSERT_TRUE(out_.ok()) << out_.error();
    h_.stage.set_text_measurer(&resources_.fonts);
    const char* dir = std::getenv("VELMORA_LOBBY_SHOTS");
    dir_ = dir ? std::filesystem::path(dir) : temp_.path();
    std::filesystem::create_directories(dir_);
  }
  void shot(const std::string& name) {
    EXPECT_EQ(out_.render_to_png(h_.stage, dir_ / (name + ".png")), "") << name;
    EXPECT_TRUE(std::filesystem::exists(dir_ / (name + ".png")));
  }

  platform::sdl::SdlLibrary sdl_{false};
  platform::sdl::RenderResources resources_{VELMORA_TEST_ASSETS};
  platform::sdl::OffscreenRenderer out_{resources_, 500, 700, 1.5};
  velmora::testing::TempFolder temp_;
  std::filesystem::path dir_;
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
