/*
 * Drives the options screen through taps on named controls in a running app, then reads back the
 * settings in app->juego.opciones, the selected state of the controls and the wins text. Seats
 * decide dificultad, while seats and strength together pick the wins counter, so the counts are
 * stored before the screen opens. The last test builds the screen directly on a small library
 * given as text, to check a sound switch drawn as a clip.
 */
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {
namespace {

class PantopcTest : public AppFixture {
 protected:
  // Distinct wins per kind, so the count shown tells which counter was read.
  void gana(const char* key, std::int64_t n) {
    app->memoria()->memoria().write(key, n);
    app->memoria()->memoria().flush();
  }
  // Keys ending in facil hold the wins at that strength and those without it the wins at dificil,
  // so two seats at dificil show 2 and four at facil show 3.
  void con_ganadas() {
    gana("ganadasind2jfacil", 1);
    gana("ganadasind2j", 2);
    gana("ganadasind4jfacil", 3);
    gana("ganadasind4j", 4);
  }
  const table::TableSettings& o() const { return app->juego.opciones; }
};

TEST_F(PantopcTest, OpeningSetsTheKindFromTheSeatsAndShowsTheChoices) {
  struct Case {
    unsigned seats;
    escoba::fuerza fuerza;
    escoba::modo dificultad;
    const char* seat_on;
    const char* fuerza_on;
    const char* puntos;
  };
  // Strength must not affect dificultad: both rows with four seats expect medio, yet one shows 3
  // and the other 4.
  const Case cases[] = {
      {2, escoba::fuerza::facil, escoba::modo::facil, "njug1", "facilbt", "1"},
      {2, escoba::fuerza::dificil, escoba::modo::facil, "njug1", "dificilbt", "2"},
      {4, escoba::fuerza::facil, escoba::modo::medio, "njug2", "facilbt", "3"},
      {4, escoba::fuerza::dificil, escoba::modo::medio, "njug2", "dificilbt", "4"},
  };
  arranca();
  con_ganadas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.puntos);
    app->juego.opciones.ajustes.numjugadores = c.seats;
    app->juego.opciones.ajustes.dificultad = escoba::modo::multi;  // as online play leaves it
    app->juego.opciones.ajustes.tipounjugador = c.fuerza;
    ASSERT_TRUE(toca("jugar_btcorta"));
    EXPECT_EQ(o().ajustes.dificultad, c.dificultad);
    EXPECT_EQ(app->pantallas.pantalla, 4u);
    EXPECT_TRUE(visible("menubt"));
    // All four toggles are checked, so one left on from the previous case fails as surely as one
    // not turned on.
    for (const char* t : {"njug1", "njug2", "facilbt", "dificilbt"})
      EXPECT_EQ(seleccionado(t), t == std::string(c.seat_on) || t == std::string(c.fuerza_on)) << t;
    EXPECT_EQ(opciones()->puntos(), c.puntos);
    ASSERT_TRUE(toca("menubt"));
  }
}

TEST_F(PantopcTest, TheWinsCountFollowsEveryChangeOfSeatsAndStrength) {
  struct Step {
    const char* tap;
    const char* puntos;
    unsigned seats;
  };
  // Each step starts from the state the last one left, beginning at two seats and facil. The same
  // tap can therefore expect different counts: njug1 gives 2 after dificilbt, but 1 once facilbt
  // has been tapped.
  const Step steps[] = {
      {"njug2", "3", 4}, {"dificilbt", "4", 4}, {"njug1", "2", 2}, {"facilbt", "1", 2},
      {"njug2", "3", 4}, {"njug1", "1", 2},    {"dificilbt", "2", 2},
  };
  arranca();
  con_ganadas();
  ASSERT_TRUE(toca("jugar_btcorta"));
  EXPECT_EQ(opciones()->puntos(), "1");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    ASSERT_TRUE(toca(s.tap));
    EXPECT_EQ(opciones()->puntos(), s.puntos);
    EXPECT_EQ(o().ajustes.numjugadores, s.seats);
    EXPECT_EQ(o().ajustes.dificultad, s.seats == 2 ? escoba::modo::facil : escoba::modo::medio);
  }
}

TEST_F(PantopcTest, TappingTheSelectedToggleChangesNothing) {
  arranca();
  con_ganadas();
  ASSERT_TRUE(toca("jugar_btcorta"));
  // Choices carry over between rounds: after njug2 the selected pair is njug2 and facilbt, and
  // after dificilbt it is njug2 and dificilbt.
  for (const char* first : {"", "njug2", "dificilbt"}) {
    if (*first) { ASSERT_TRUE(toca(first)); }
    const std::string selected_seat = o().ajustes.numjugadores == 2 ? "njug1" : "njug2";
    const std::string selected_fuerza = o().ajustes.tipounjugador == escoba::fuerza::facil ? "facilbt" : "dificilbt";
    for (const std::string& again : {selected_seat, selected_fuerza}) {
      SCOPED_TRACE(again);
      // A copy, because o() returns a reference to the live settings and would compare them with
      // themselves.
      const table::TableSettings before = o();
      const std::string puntos = opciones()->puntos();
      const std::size_t plays = sound.plays().size();
      ASSERT_TRUE(toca(again));
      EXPECT_EQ(o().ajustes.numjugadores, before.ajustes.numjugadores);
      EXPECT_EQ(o().ajustes.dificultad, before.ajustes.dificultad);
      EXPECT_EQ(o().ajustes.tipounjugador, before.ajustes.tipounjugador);
      EXPECT_EQ(opciones()->puntos(), puntos);
      EXPECT_TRUE(seleccionado(again));
      EXPECT_EQ(sound.plays().size(), plays);
    }
  }
}

TEST_F(PantopcTest, EachDeckButtonMarksItselfAndShowsItsPreview) {
  struct Case {
    const char* button;
    int tipobar;
    const char* marker;
    int preview;
  };
  // Preview frames run against the design numbers: tipobar 0 shows frame 3 and tipobar 2 shows
  // frame 1. Design 2 is already selected on opening, so it comes last, where tapping it is a real
  // change.
  const Case cases[] = {{"baraja1", 0, "barmarca1", 3}, {"baraja2", 1, "barmarca2", 2}, {"baraja3", 2, "barmarca3", 1}};
  arranca();
  ASSERT_TRUE(toca("jugar_btcorta"));
  EXPECT_TRUE(seleccionado("barmarca3"));  // design 2 until chosen
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(toca(c.button));
    EXPECT_EQ(o().tipobar, c.tipobar);
    for (const char* m : {"barmarca1", "barmarca2", "barmarca3"}) EXPECT_EQ(seleccionado(m), m == std::string(c.marker)) << m;
    auto* bar = dynamic_cast<platform::Clip*>(h.stage.find("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->current_frame(), c.preview);
  }
}

TEST_F(PantopcTest, TheSoundSwitchStopsAndRestartsTheMusicAndSilencesEverySound) {
  arranca();
  ASSERT_TRUE(toca("jugar_btcorta"));
  ASSERT_TRUE(suena_fondo());
  // Kept before the switch is tapped, since soundfondo() reads 0 once the music stops and the old
  // channel could no longer be checked.
  const platform::PlaybackId first = app->background_music().soundfondo();
  ASSERT_TRUE(toca("soundbt"));
  EXPECT_FALSE(o().musica);
  EXPECT_FALSE(seleccionado("soundbt"));  // frame 2: off
  EXPECT_FALSE(sound.playing(first));
  EXPECT_EQ(app->background_music().soundfondo(), 0u);
  const std::size_t plays = sound.plays().size();
  app->suena("lanza", 0.1);
  EXPECT_EQ(sound.plays().size(), plays);  // effects are silent too

  ASSERT_TRUE(toca("soundbt"));
  EXPECT_TRUE(o().musica);
  EXPECT_TRUE(seleccionado("soundbt"));
  ASSERT_TRUE(suena_fondo());
  EXPECT_NE(app->background_music().soundfondo(), first);  // from its beginning, on a new channel
  EXPECT_EQ(sound.plays().back().name, "fondosound");
  EXPECT_DOUBLE_EQ(sound.plays().back().volume, 0.05);
}

TEST_F(PantopcTest, SoundOffLeavesTheMenuSilentAndAGameWithoutEffects) {
  arranca();
  ASSERT_TRUE(toca("jugar_btcorta"));
  ASSERT_TRUE(toca("soundbt"));
  ASSERT_TRUE(toca("menubt"));
  EXPECT_FALSE(suena_fondo());
  ASSERT_TRUE(toca("jugar_btcorta"));
  // Sound was switched off before the trip to the menu and is not touched again, so this also
  // shows that the choice survives reopening the screen.
  const std::size_t plays = sound.plays().size();
  ASSERT_TRUE(toca("comienza"));
  h.loop.advance(8000);  // the deal and the first turns
  EXPECT_EQ(sound.plays().size(), plays);
}

TEST_F(PantopcTest, OptionsAreNotKeptBetweenRuns) {
  arranca();
  ASSERT_TRUE(toca("jugar_btcorta"));
  // Between them the taps move every setting checked below off its starting value: seats 2 to 4,
  // dificultad facil to medio, strength to dificil, deck 2 to 0 and music off. A value kept across
  // the restart would therefore show.
  for (const char* t : {"njug2", "dificilbt", "baraja1", "soundbt"}) ASSERT_TRUE(toca(t)) << t;
  reinicia();
  EXPECT_EQ(o().ajustes.numjugadores, 2u);
  EXPECT_EQ(o().ajustes.dificultad, escoba::modo::facil);
  EXPECT_EQ(o().ajustes.tipounjugador, escoba::fuerza::facil);
  EXPECT_EQ(o().tipobar, 2);
  EXPECT_TRUE(o().musica);
  EXPECT_TRUE(suena_fondo());
}

// Art whose sound switch is a clip of two frames: frame 1 while sound is on,
// frame 2 while it is off, the other way round from the two-state toggles.
TEST(PantopcSoundClip, ShowsFrameOneWhileSoundIsOn) {
  platform::Library library("/nonexistent");
  ASSERT_EQ(library.load_text(R"({"entries": {
      "dos": {"kind": "clip", "frames": [{"art": "ui/a.svg", "rect": [0,0,80,40]},
                                         {"art": "ui/b.svg", "rect": [0,0,80,40]}]},
      "pantopc": {"children": [{"name": "soundbt", "use": "dos"}, {"name": "njug1", "use": "dos"}]}}})",
                              "t.json"),
            std::vector<std::string>{});
  table::TableSettings opciones;
  opciones.musica = true;
  pantopc screen(library, opciones, nullptr, {});
  auto* sonido = dynamic_cast<platform::Clip*>(screen.control("soundbt"));
  // njug1 uses the same two-frame clip, so the pair shows that the meaning of the frames differs
  // by control: selected is frame 2 here, while sound on is frame 1.
  auto* njug1 = dynamic_cast<platform::Clip*>(screen.control("njug1"));
  ASSERT_NE(sonido, nullptr);
  ASSERT_NE(njug1, nullptr);
  EXPECT_EQ(sonido->current_frame(), 1);
  EXPECT_EQ(njug1->current_frame(), 2);  // selected: 2 seats
  screen.sound_fn();
  EXPECT_EQ(sonido->current_frame(), 2);
  screen.sound_fn();
  EXPECT_EQ(sonido->current_frame(), 1);
}

}  // namespace
}  // namespace velmora::shell::testing
