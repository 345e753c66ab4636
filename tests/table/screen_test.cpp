// The table screen around the cards: what lies over what while cards fly,
// which touches the exit dialog lets through, the avatar's photo frame and
// the stars of a prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/display/headless_stage.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"
#include "platform/display/text_measurer.h"
#include "table/avatar.h"
#include "table/banner.h"
#include "table/stars.h"
#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::DrawScript;
using testing::Finger;
using testing::TableFixture;

using testing::first_round;
using testing::kFirstTurn;

using testing::stack_index;

struct FlightOverBanner {
  const char* name;
  std::function<void(Finger&)> before;  // touches before the capture 7 + 8
};

// A card flying to the table passes over every banner on the screen, for
// the whole of its flight.
TEST(TableScreen, AFlyingCardStaysAboveTheBanners) {
  const FlightOverBanner cases[] = {
      {"the opening banner", [](Finger&) {}},
      {"the refusal and the opening banner",
       [](Finger& finger) {
         finger.cards({7, 5});
         finger.jugar();
         finger.cards({5, 7});
       }},
  };
  for (const FlightOverBanner& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f(2, escoba::fuerza::dificil);
    escoba::scripted_random rnd = first_round();
    TableGame& game = f.start(rnd);
    Finger finger{f};
    f.advance_to(kFirstTurn);
    ASSERT_TRUE(game.touchable());
    c.before(finger);
    finger.cards({7, 8});
    finger.jugar();
    ASSERT_TRUE(game.timers().timedespl3.running());
    const platform::DisplayObject& root = game.pantallados()->root();
    const platform::DisplayObject* card = &game.carta(7)->clip();
    for (int ms = 10; ms < 200; ms += 10) {
      f.advance(10);
      ASSERT_FALSE(game.banners().empty());
      for (const Banner* b : game.banners())
        EXPECT_GT(stack_index(root, card), stack_index(root, b->object())) << b->message() << " at " << ms << " ms";
    }
  }
}

// With deck style 1 the border round a touched card follows the card, while
// the borders of a computer's capture are the fixed box of a card at 0.8.
TEST(TableScreen, DeckStyleOneBordersByWhoMarks) {
  TableFixture f(2, escoba::fuerza::dificil);
  f.settings.tipobar = 1;
  escoba::scripted_random rnd = first_round();
  TableGame& game = f.start(rnd);
  Finger finger{f};
  f.advance_to(kFirstTurn);
  ASSERT_TRUE(game.touchable());
  finger.card(7);
  ASSERT_EQ(game.bordes_vista().size(), 1u);
  const platform::Rect touched = game.bordes_vista()[0]->rect();
  EXPECT_DOUBLE_EQ(touched.x, 178 - 40);
  EXPECT_DOUBLE_EQ(touched.y, 585);
  EXPECT_DOUBLE_EQ(touched.width, 80);
  EXPECT_DOUBLE_EQ(touched.height, 148 * 0.8);
  EXPECT_EQ(game.bordes_vista()[0]->line_width(), 6);

  // The human takes 8 with 7; the computer's card lands at 8400 ms and takes.
  finger.card(8);
  finger.jugar();
  f.advance_to(8400 + 500 + 10);
  ASSERT_GE(game.bordes_vista().size(), 2u) << "the computer took something";
  for (const auto& border : game.bordes_vista()) {
    const platform::Rect r = border->rect();
    const bool on_a_card = std::any_of(game.mesa_vista().begin(), game.mesa_vista().end(), [&](const CardView* c) {
      return std::abs(r.x - (c->placement().x - 40 + 1.6)) < 1e-9 && std::abs(r.y - c->placement().y) < 1e-9;
    });
    EXPECT_TRUE(on_a_card) << r.x << ", " << r.y;
    EXPECT_DOUBLE_EQ(r.width, 80);
    EXPECT_DOUBLE_EQ(r.height, 148 * 0.8);
  }
}

struct HeldOverFlight {
  const char* name;
  platform::TimeMs at;  // a moment of the flight
  std::function<bool(TableGame&)> flying;
};

// The score box held up over a flight: the card stays on top as it moves.
TEST(TableScreen, AFlyingCardStaysAboveTheHeldScoreBox) {
  const HeldOverFlight flights[] = {
      {"a dealt card", 300, [](TableGame& g) { return g.timers().timedespl2.running(); }},
      {"an opening card", 3050, [](TableGame& g) { return g.timers().timedespl1.running(); }},
      {"the computer's card", 8250, [](TableGame& g) { return g.timers().timedespl3.running(); }},
  };
  for (const HeldOverFlight& c : flights) {
    SCOPED_TRACE(c.name);
    TableFixture f(2, escoba::fuerza::dificil);
    escoba::scripted_random rnd = first_round();
    TableGame& game = f.start(rnd);
    Finger finger{f};
    if (c.at > kFirstTurn) {
      f.advance_to(kFirstTurn);
      finger.cards({7, 8});
      finger.jugar();
    }
    f.advance_to(c.at);
    ASSERT_TRUE(c.flying(game));
    const platform::DisplayObject& root = game.pantallados()->root();
    const platform::DisplayObject* card = root.children().back().get();
    const auto b = game.pantallados()->tabla_bt().bounds_in(nullptr);
    ASSERT_TRUE(b.has_value());
    const platform::Point on{b->x + b->width / 2, b->y + b->height / 2};
    f.h.stage.pointer_move(on);
    f.h.stage.pointer_down(on);
    const platform::DisplayObject* box = game.pantallados()->cuadropuntos().object().get();
    ASSERT_TRUE(box->visible());
    f.advance(10);
    ASSERT_TRUE(c.flying(game));
    EXPECT_GT(stack_index(root, card), stack_index(root, box));
    f.h.stage.pointer_up(on);
  }
}

struct DialogTouch {
  const char* name;
  double x, y;
  bool selects;  // the hand card beneath is selected
};

// The exit dialog does not pause the game: the human's cards outside its
// box still answer, while the box itself keeps touches off the cards under it.
TEST(TableScreen, ExitDialogLetsTouchesPastItsBox) {
  const DialogTouch cases[] = {
      {"the third hand card below the box", 358, 680, true},
      {"the second hand card under the box, between its buttons", 252, 600, false},
  };
  for (const DialogTouch& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f(2, escoba::fuerza::dificil);
    escoba::scripted_random rnd = first_round();
    TableGame& game = f.start(rnd);
    Finger finger{f};
    f.advance_to(kFirstTurn);
    ASSERT_TRUE(game.touchable());
    finger.press(game.pantallados()->homebt());
    ASSERT_NE(game.dialogo(), nullptr);
    const ExitDialog* dialog = game.dialogo();
    f.h.stage.touch(c.x, c.y);
    EXPECT_EQ(game.pantallados()->jugar_bt().visible(), c.selects);
    EXPECT_EQ(game.bordes(), c.selects ? 1 : 0);
    finger.press(game.pantallados()->homebt());
    EXPECT_EQ(game.dialogo(), dialog) << "the home button opens no second dialog";
  }
}

struct Between {
  const char* name;
  std::function<bool(TableGame&)> now;
};

// Between turns no seat box shows a turn: not while a later round is dealt,
// nor while the table is swept and scored.
TEST(TableScreen, NoSeatBoxShowsATurnBetweenTurns) {
  const Between moments[] = {
      {"a later round dealt",
       [](TableGame& g) { return g.timers().timedespl2.running() && g.partida().numbaza > 1; }},
      {"the score table pending", [](TableGame& g) { return g.timers().timemuestratabla.running(); }},
      {"the next deal pending", [](TableGame& g) { return g.timers().timesiguientemano.running(); }},
  };
  for (unsigned seats : {2u, 4u}) {
    for (const Between& m : moments) {
      SCOPED_TRACE(::testing::Message() << seats << " seats, " << m.name);
      testing::FingerGame g(seats, escoba::fuerza::facil, 7);
      g.run([&] { return m.now(*g.f.game); }, 5);
      ASSERT_TRUE(m.now(*g.f.game)) << "the game never got there";
      for (int seat = 1; seat <= 4; ++seat)
        EXPECT_FALSE(g.f.game->pantallados()->cuadroap(seat).animating()) << "seat " << seat;
    }
  }
}

struct LeavingFinger {
  const char* name;
  std::function<void(platform::Stage&, platform::Point on, platform::Point off)> leaves;
};

// A finger that holds the table button when the score table of the deal
// comes up lets go of a hidden button: the score table stays.
TEST(TableScreen, ScoreTableStaysWhenTheHeldTableButtonGoes) {
  const LeavingFinger fingers[] = {
      {"lifted, then moved off",
       [](platform::Stage& s, platform::Point on, platform::Point off) {
         s.pointer_up(on);
         s.pointer_move(off);
       }},
      {"slid off, then lifted",
       [](platform::Stage& s, platform::Point, platform::Point off) {
         s.pointer_move(off);
         s.pointer_up(off);
       }},
      {"lifted, out of the window", [](platform::Stage& s, platform::Point on, platform::Point) {
         s.pointer_up(on);
         s.pointer_leave();
       }},
  };
  for (const LeavingFinger& finger : fingers) {
    SCOPED_TRACE(finger.name);
    testing::FingerGame g(2, escoba::fuerza::facil, 9);
    g.run([&] { return g.f.game->timers().timemuestratabla.running(); }, 5);
    TableScreen& screen = *g.f.game->pantallados();
    ASSERT_TRUE(screen.tabla_bt().visible());
    const auto b = screen.tabla_bt().bounds_in(nullptr);
    ASSERT_TRUE(b.has_value());
    const platform::Point on{b->x + b->width / 2, b->y + b->height / 2};
    g.f.h.stage.pointer_move(on);
    g.f.h.stage.pointer_down(on);
    platform::DisplayObject& box = *screen.cuadropuntos().object();
    EXPECT_TRUE(box.visible());
    EXPECT_DOUBLE_EQ(box.opacity(), 0.85);
    g.f.advance(1500);
    ASSERT_NE(screen.jnuevo(), nullptr) << "the score table is up";
    EXPECT_FALSE(screen.tabla_bt().visible());
    finger.leaves(g.f.h.stage, on, {250, 650});
    EXPECT_TRUE(box.visible());
    EXPECT_DOUBLE_EQ(box.opacity(), 1);
  }
}

struct SheetTap {
  const char* control;
  int tipobar;  // after the tap
  bool musica;
};

// Over a game the options sheet sits at (-120, 0) without its menu button;
// the seat and strength toggles show the choice, dimmed, and do nothing; the
// deck buttons and the sound button work.
TEST(TableScreen, OptionsSheetDimsTheGameChoices) {
  const SheetTap taps[] = {
      {"njug1", 2, true},   {"njug2", 2, true},   {"facilbt", 2, true}, {"dificilbt", 2, true},
      {"baraja1", 0, true}, {"baraja2", 1, true}, {"baraja3", 2, true}, {"soundbt", 2, false},
  };
  for (const SheetTap& t : taps) {
    SCOPED_TRACE(t.control);
    TableFixture f(4, escoba::fuerza::facil);
    escoba::seeded_random rnd(5);
    TableGame& game = f.start(rnd);
    Finger finger{f};
    f.advance(600);
    finger.press(game.pantallados()->confbt());
    ASSERT_NE(game.opciones(), nullptr);
    platform::DisplayObject& sheet = game.opciones()->object();
    EXPECT_EQ(sheet.x(), -120);
    EXPECT_EQ(sheet.y(), 0);
    ASSERT_NE(sheet.find("menubt"), nullptr);
    EXPECT_FALSE(sheet.find("menubt")->visible());
    for (const char* dimmed : {"njug1", "njug2", "facilbt", "dificilbt"}) {
      ASSERT_NE(sheet.find(dimmed), nullptr);
      EXPECT_DOUBLE_EQ(sheet.find(dimmed)->opacity(), 0.4) << dimmed;
    }
    platform::DisplayObject* control = sheet.find(t.control);
    ASSERT_NE(control, nullptr);
    finger.press(*control);
    EXPECT_EQ(f.settings.ajustes.numjugadores, 4u);
    EXPECT_EQ(f.settings.ajustes.tipounjugador, escoba::fuerza::facil);
    EXPECT_EQ(f.settings.tipobar, t.tipobar);
    EXPECT_EQ(f.settings.musica, t.musica);
    EXPECT_TRUE(sheet.find("njug2")->find("on")->visible());
    EXPECT_TRUE(sheet.find("facilbt")->find("on")->visible());
    for (int style = 0; style < 3; ++style) {
      const std::string marker = "barmarca" + std::to_string(style + 1);
      EXPECT_EQ(sheet.find(marker)->find("on")->visible(), style == t.tipobar) << marker;
    }
    EXPECT_EQ(sheet.find("soundbt")->find("on")->visible(), t.musica);
  }
}

// Every banner starts at scale 0, grows by 0.04 every 20 ms until it has
// reached 1 (at 500 ms), stays 800 ms, and is gone 1300 ms after it came.
TEST(TableScreen, BannersGrowHoldAndGo) {
  const char* styles[] = {"textocreciente", "textocreciente2", "textocreciente3"};
  for (const char* style : styles) {
    SCOPED_TRACE(style);
    TableFixture f;
    platform::DisplayObject& parent = f.h.stage;
    Banner banner(f.library, style, "ESCOBA!!", parent, 263, 480, f.h.loop);
    platform::DisplayObject* o = banner.object();
    ASSERT_EQ(o->parent(), &parent);
    EXPECT_EQ(o->x(), 263);
    EXPECT_EQ(o->y(), 480);
    EXPECT_EQ(o->scale_x(), 0);
    auto* texto = o->find_as<platform::TextField>("texto");
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->text(), "ESCOBA!!");
    for (int step = 1; step <= 25; ++step) {
      f.advance(20);
      EXPECT_NEAR(o->scale_x(), std::min(1.0, 0.04 * step), 1e-9) << step;
      EXPECT_NEAR(o->scale_y(), o->scale_x(), 1e-12);
    }
    EXPECT_EQ(o->scale_x(), 1);
    f.advance(799);
    EXPECT_EQ(o->parent(), &parent) << "held 800 ms";
    EXPECT_FALSE(banner.finished());
    f.advance(1);
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_TRUE(banner.finished());
  }
}

// Letters far wider than the estimate: every name takes two lines.
class WideLetters : public platform::TextMeasurer {
 public:
  double line_width(std::string_view text, const platform::TextStyle&) const override {
    return 20.0 * static_cast<double>(text.size());
  }
};

double name_y(Avatar& avatar) {
  auto* t = avatar.object()->find_as<platform::TextField>("nombre");
  return t ? t->y() : -1;
}

// Names are measured with the stage's own letters, in the seat boxes and in
// the score box alike: a name on two lines moves down, from y = 60 to y = 66.
TEST(TableScreen, AvatarNamesAreMeasuredOnTheStage) {
  for (int seats : {2, 4}) {
    SCOPED_TRACE(::testing::Message() << seats << " seats");
    TableFixture f;
    WideLetters wide;
    f.h.stage.set_text_measurer(&wide);
    TableScreen screen(f.h.stage, f.library, seats, "JUG 1", "yo");
    EXPECT_EQ(name_y(screen.cuadropuntos().avatar()), 66);
    if (seats == 2) {
      ASSERT_NE(screen.cuadropuntos().rival(), nullptr);
      EXPECT_EQ(name_y(*screen.cuadropuntos().rival()), 66);
      EXPECT_EQ(screen.cuadropuntos().rival()->nombre(), "JUG 2");
    }
    screen.cuadroap(1).avatar().rellena("JUG 1", "yo");
    EXPECT_EQ(name_y(screen.cuadroap(1).avatar()), 66);
    f.h.stage.set_text_measurer(nullptr);
    screen.cuadroap(1).avatar().rellena("JUG 1", "yo");
    EXPECT_EQ(name_y(screen.cuadroap(1).avatar()), 60) << "a name on one line keeps its place";
  }
}

struct PhotoCase {
  const char* name;
  platform::Rect picture;  // the fetched picture in its own units
};

// However large the fetched photo is, it shows at 50 x 50 at (8.5, 7.05).
TEST(TableScreen, AvatarPhotoFillsItsFrame) {
  const PhotoCase cases[] = {
      {"a large picture", {0, 0, 200, 160}},
      {"a small picture off its origin", {-10, 5, 25, 25}},
  };
  TableFixture f;
  for (const PhotoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Avatar avatar(f.library);
    avatar.rellena("ANA", "https://fotos.example/ana.png");
    auto photo = std::make_shared<platform::RectangleShape>(c.picture, platform::Color::rgb(0x336699), 0);
    photo->set_fill(platform::Color::rgb(0x336699));
    avatar.muestrafoto(photo);
    const auto b = photo->bounds_in(avatar.object().get());
    ASSERT_TRUE(b.has_value());
    EXPECT_NEAR(b->x, 8.5, 1e-9);
    EXPECT_NEAR(b->y, 7.05, 1e-9);
    EXPECT_NEAR(b->width, 50, 1e-9);
    EXPECT_NEAR(b->height, 50, 1e-9);
  }
}

// The stars are the library's `estrellitas`, at (254, 462) scale 0.1, and go
// at their 80th picture.
TEST(TableScreen, StarsAreTheLibrarysAndLeaveAtTheirEightiethPicture) {
  TableFixture f;
  ASSERT_TRUE(f.library.has("estrellitas"));
  platform::DisplayObject& parent = f.h.stage;
  Stars stars(f.library, parent, f.h.loop);
  const platform::DisplayObject* o = parent.find("estrellitas");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->x(), 254);
  EXPECT_EQ(o->y(), 462);
  EXPECT_DOUBLE_EQ(o->scale_x(), 0.1);
  while (!stars.finished() && stars.frame() < 200) {
    EXPECT_NE(parent.find("estrellitas"), nullptr) << "picture " << stars.frame();
    f.advance(1);
  }
  EXPECT_EQ(stars.frame(), kStarFrames);
  EXPECT_EQ(parent.find("estrellitas"), nullptr);
}

}  // namespace
}  // namespace velmora::table
