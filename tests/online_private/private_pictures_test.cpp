// The private games' panels drawn offscreen to PNG, to be looked at: the
// groups screen with its button, the strip of six friends (one playing)
// before and after the right arrow, no friend online, the waiting panel, the
// three outcomes, and the accept dialog. The pictures go to
// $VELMORA_PRIVATE_SHOTS when set, else to a temporary folder.

#include "privada_fixture.h"
#include "tests/support/stage_pictures.h"

namespace velmora::online::testing {
namespace {

class PrivatePictures : public PrivadaFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(pictures_.open(h_.stage), "");
    for (const char* n : {"Eva", "Francisco Javier", "Gil"}) amigos_.push_back({std::string("g-") + n, n, "yo"});
  }
  void shot(const std::string& name) {
    for (int i = 0; i < 3; ++i) h_.stage.on_frame();
    pictures_.shot(h_.stage, name);
  }
  pr::Object six() const {
    return listing({"g-bea", "g-carlos", "g-dora", "g-Eva", "g-Francisco Javier", "g-Gil"},
                   {false, true, false, false, false, false});
  }

  velmora::testing::StagePictures pictures_{"VELMORA_PRIVATE_SHOTS"};
};

TEST_F(PrivatePictures, TheInvitersPanels) {
  to_groups_with_button();
  client().deliver(extension_event("inLobby", {{"usuarios", pr::IntArray{3, 0}}, {"maxuser", pr::IntArray{100, 100}}}));
  run();
  shot("privada-grupos");
  ASSERT_TRUE(tap(privada_->boton()));
  shot("privada-espera-lista");
  client().deliver(extension_event("amigosprivada", six()));
  run();
  shot("privada-amigos");
  ASSERT_TRUE(tap(panel()->find("flechader")));
  h_.loop.advance(200);
  shot("privada-amigos-flecha");
  ASSERT_TRUE(tap_friend(2));
  h_.loop.advance(4'000);
  shot("privada-esperando");
  for (const auto& [cmd, name] : {std::pair{"noquiere", "privada-rechazada"}, {"fintuinvita", "privada-sin-respuesta"},
                                  {"amigoanoconectar", "privada-jugando"}}) {
    if (!privada_->faceamigpriv3()) privada_->creaprivada(amigos_[2]);
    client().deliver(extension_event(cmd, {}));
    run();
    shot(name);
  }
  // A name of two lines keeps clear of the panels' texts.
  for (const auto& [cmd, name] : {std::pair{"", "privada-esperando-dos-lineas"}, {"noquiere", "privada-rechazada-dos-lineas"}}) {
    if (!privada_->faceamigpriv3()) privada_->creaprivada(amigos_[4]);
    if (*cmd) client().deliver(extension_event(cmd, {}));
    run();
    shot(name);
  }
  ASSERT_TRUE(tap(panel()->find("continuabt")));
  ASSERT_TRUE(tap(privada_->boton()));
  client().deliver(extension_event("amigosprivada", listing({}, {})));
  run();
  shot("privada-sin-amigos");
}

TEST_F(PrivatePictures, TheAcceptDialog) {
  to_room_list(1, {{"room0", room_array(1, {"Ana"}, false)}, {"usuariosgrupo", pr::TextArray{"Ana"}}});
  client().deliver(extension_event("amigoaconectar", {{"amo", "g-carlos"}}));
  run();
  h_.loop.advance(3'000);
  shot("privada-invitacion");
}

}  // namespace
}  // namespace velmora::online::testing
