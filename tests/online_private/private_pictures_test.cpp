// The private games' panels drawn offscreen to PNG, to be looked at: the
// groups screen with its button, the strip of six friends (one playing)
// before and after the right arrow, no friend online, the waiting panel, the
// three outcomes, and the accept dialog. The pictures go to
// $VELMORA_PRIVATE_SHOTS when set, else to a temporary folder.

#include <cstdlib>

#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "privada_fixture.h"
#include "tests/store/temp_folder.h"

namespace velmora::online::testing {
namespace {

class PrivatePictures : public PrivadaFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    ASSERT_TRUE(out_.ok()) << out_.error();
    h_.stage.set_text_measurer(&resources_.fonts);
    const char* dir = std::getenv("VELMORA_PRIVATE_SHOTS");
    dir_ = dir ? std::filesystem::path(dir) : temp_.path();
    std::filesystem::create_directories(dir_);
    for (const char* n : {"Eva", "Francisco Javier", "Gil"}) amigos_.push_back({std::string("g-") + n, n, "yo"});
  }
  void shot(const std::string& name) {
    for (int i = 0; i < 3; ++i) h_.stage.on_frame();
    EXPECT_EQ(out_.render_to_png(h_.stage, dir_ / (name + ".png")), "") << name;
    EXPECT_TRUE(std::filesystem::exists(dir_ / (name + ".png")));
  }
  pr::Object six() const {
    return listing({"g-bea", "g-carlos", "g-dora", "g-Eva", "g-Francisco Javier", "g-Gil"},
                   {false, true, false, false, false, false});
  }

  platform::sdl::SdlLibrary sdl_{false};
  platform::sdl::RenderResources resources_{VELMORA_TEST_ASSETS};
  platform::sdl::OffscreenRenderer out_{resources_, 500, 700, 1.5};
  velmora::testing::TempFolder temp_;
  std::filesystem::path dir_;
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
