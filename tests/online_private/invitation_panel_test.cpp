// The inviter's panel: the groups screen's button asks the server for the
// friends online with the recent opponents' ids, the strip shows the
// friends that match, with their playing marks, the note when none does,
// the arrows over six friends, and the close button.

#include "privada_fixture.h"

namespace velmora::online::testing {
namespace {

// The panel opens as soon as the request goes out, before the server replies. Until then
// "esperamc" is shown and the "noamigos" note stays hidden, so an empty strip is not taken for a
// list without friends. Only the reply decides between the strip and the note.
TEST_F(PrivadaFixture, TheButtonAsksForTheRecentOpponentsOnlineAndThePanelWaitsForTheAnswer) {
  to_groups_with_button();
  EXPECT_TRUE(privada_->boton()->stage());
  ASSERT_TRUE(tap(privada_->boton()));
  ASSERT_EQ(client().extensions_sent("amigosprivada").size(), 1u);
  // The request carries the ids of amigos_ in the fixture's own order, whether those friends are
  // online or not; picking out the ones online is left to the reply.
  EXPECT_EQ(client().extensions_sent("amigosprivada")[0],
            (pr::Object{{"listaamigos", pr::TextArray{"g-bea", "g-carlos", "g-dora"}}}));
  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(shown_in(panel(), "esperamc"));
  EXPECT_FALSE(shown_in(panel(), "noamigos"));
  EXPECT_TRUE(names_in_strip().empty());

  // The two arrays are matched by position: Dora gets true and Bea false. Dora comes first here
  // although the fixture lists her last, which tells the server's order from the local one.
  client().deliver(extension_event("amigosprivada", listing({"g-dora", "g-bea"}, {true, false})));
  run();
  EXPECT_FALSE(shown_in(panel(), "esperamc"));
  EXPECT_FALSE(shown_in(panel(), "noamigos"));
  EXPECT_FALSE(shown_in(panel(), "flechaizq"));
  EXPECT_FALSE(shown_in(panel(), "flechader"));
  EXPECT_TRUE(shown_in(panel(), "continuabt"));
  // The server's order, each with its mark and its photo asked for.
  EXPECT_EQ(names_in_strip(), (std::vector<std::string>{"Dora", "Bea"}));
  const auto& avatares = privada_->faceamigospriv()->avatares();
  EXPECT_TRUE(avatares[0]->object()->find("jugando")->visible());
  EXPECT_FALSE(avatares[1]->object()->find("jugando")->visible());
  // Just one of the two avatars leads to a photo request: Bea's record holds a URL, while Dora's
  // holds "yo".
  ASSERT_EQ(photos_.size(), 1u);
  EXPECT_EQ(photos_[0].first, "https://example.org/bea.png");
  // x() is relative to the parent, so the x of the slot two levels up is added before comparing
  // neighbours. The second friend must stand 80 to the right of the first.
  EXPECT_EQ(avatares[1]->object()->x() + avatares[1]->object()->parent()->parent()->x(),
            avatares[0]->object()->x() + avatares[0]->object()->parent()->parent()->x() + 80);
}

TEST_F(PrivadaFixture, TheButtonStandsOnTheGroupsScreenOnly) {
  to_groups_with_button();
  vestibulo_->joingrupo(1);
  // The private games learn of a screen change through this call, made by hand here. The button is
  // then taken off the display tree, not just made invisible, yet the object lives on and returns
  // with screen 6.
  privada_->pantalla(vestibulo_->pantalla());
  EXPECT_EQ(privada_->boton()->parent(), nullptr);
  privada_->pantalla(6);
  EXPECT_NE(privada_->boton()->parent(), nullptr);
}

// ids and jugando run in parallel and need equal lengths; strip holds the names expected, in
// order.
struct ListCase {
  const char* what;
  pr::TextArray ids;
  pr::BoolArray jugando;
  std::vector<std::string> strip;
};

TEST_F(PrivadaFixture, OnlyListedIdsThatMatchAFriendShowAndNoneShowsTheNote) {
  // In the last case "g-zoe" matches no friend and is dropped, and the repeated "g-carlos" yields
  // one avatar, so three ids end as one name.
  const ListCase cases[] = {
      {"no friend online", {}, {}, {}},
      {"ids of strangers only", {"g-zoe", "x"}, {false, true}, {}},
      {"strangers among friends", {"g-zoe", "g-carlos", "g-carlos"}, {false, false, false}, {"Carlos"}},
  };
  to_groups_with_button();
  // The cases share one fixture, so each pass must close its panel before the next one taps the
  // button.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tap(privada_->boton()));
    client().deliver(extension_event("amigosprivada", listing(c.ids, c.jugando)));
    run();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(names_in_strip(), c.strip);
    EXPECT_EQ(shown_in(panel(), "noamigos"), c.strip.empty());
    EXPECT_FALSE(shown_in(panel(), "flechader"));
    ASSERT_TRUE(tap(panel()->find("continuabt")));
    EXPECT_EQ(privada_->faceamigospriv(), nullptr);
    EXPECT_EQ(panel(), nullptr);
  }
}

TEST_F(PrivadaFixture, AMalformedListIsLoggedAndOpensNothing) {
  to_groups_with_button();
  const std::size_t logged = log_.size();
  // Each message breaks one rule: the marks are missing, two ids come with one mark, or the ids
  // are numbers instead of text. Each adds one log entry, hence the count of three below.
  client().deliver(extension_event("amigosprivada", {{"amigos", pr::TextArray{"g-bea"}}}));
  client().deliver(extension_event("amigosprivada", listing({"g-bea", "g-dora"}, {true})));
  client().deliver(extension_event("amigosprivada", {{"amigos", pr::IntArray{1}}, {"jugando", pr::BoolArray{true}}}));
  run();
  EXPECT_EQ(log_.size(), logged + 3);
  EXPECT_EQ(privada_->faceamigospriv(), nullptr);
}

TEST_F(PrivadaFixture, SixFriendsMoveOneAtATimeWithTheArrows) {
  // Added before the panel opens, because the hook hands out a copy of amigos_ when it is called.
  // The ids keep the capital letter ("g-Eva") and must match the listing exactly.
  for (const char* n : {"Eva", "Fran", "Gil"}) amigos_.push_back({std::string("g-") + n, n, "yo"});
  open_panel(listing({"g-bea", "g-carlos", "g-dora", "g-Eva", "g-Fran", "g-Gil"},
                     {false, false, false, false, false, false}));
  auto& p = *privada_->faceamigospriv();
  EXPECT_FALSE(shown_in(panel(), "flechaizq"));
  ASSERT_TRUE(shown_in(panel(), "flechader"));
  // Five in sight: the sixth lies outside the strip's window and takes no tap.
  auto in_sight = [&](std::size_t i) {
    // Hit-tests a point inside the avatar and walks up from whatever was hit to the friend's slot.
    // This checks what a finger could reach, which visible() alone would not tell for a slot
    // outside the window.
    const auto* hueco = p.avatares()[i]->object()->parent()->parent();
    const auto at = p.avatares()[i]->object()->local_to_global({34, 30});
    for (auto* o = h_.stage.hit_test(at); o; o = o->parent())
      if (o == hueco) return true;
    return false;
  };
  EXPECT_TRUE(in_sight(4));
  EXPECT_FALSE(in_sight(5));
  const double x0 = p.avatares()[0]->object()->local_to_global({0, 0}).x;
  ASSERT_TRUE(tap(panel()->find("flechader")));
  // primero() counts from 1 and changes at the tap, not when the slide ends: it is already 2 while
  // moviendo() is still true.
  EXPECT_TRUE(p.moviendo());
  EXPECT_EQ(p.primero(), 2);
  // A tap while the strip moves is ignored.
  ASSERT_TRUE(tap(panel()->find("flechaizq")));
  // The tap did land on the arrow, but a move would have brought this back to 1.
  EXPECT_EQ(p.primero(), 2);
  h_.loop.advance(200);
  EXPECT_FALSE(p.moviendo());
  EXPECT_EQ(p.primero(), 2);
  // One step shifts the strip by one slot, 80, measured on the stage so that the movement of the
  // parents counts.
  EXPECT_DOUBLE_EQ(p.avatares()[0]->object()->local_to_global({0, 0}).x, x0 - 80);
  EXPECT_FALSE(in_sight(0));
  EXPECT_TRUE(in_sight(5));
  // Six friends with five in sight leave two positions, 1 and 2. At 2 the last friend shows, so
  // the right arrow goes and the left one appears.
  EXPECT_FALSE(shown_in(panel(), "flechader"));
  EXPECT_TRUE(shown_in(panel(), "flechaizq"));

  ASSERT_TRUE(tap(panel()->find("flechaizq")));
  h_.loop.advance(200);
  EXPECT_EQ(p.primero(), 1);
  EXPECT_DOUBLE_EQ(p.avatares()[0]->object()->local_to_global({0, 0}).x, x0);
  EXPECT_TRUE(shown_in(panel(), "flechader"));
  EXPECT_FALSE(shown_in(panel(), "flechaizq"));
}

}  // namespace
}  // namespace velmora::online::testing

namespace velmora::online::testing {
namespace {

// A name that wraps ends above each one-friend panel's own text, as in the
// seat boxes; a short one keeps its place and size.
TEST_F(PrivadaFixture, ANameOfTwoLinesEndsAboveThePanelsText) {
  for (const char* nombre : {"facepriv3", "facepriv4", "facepriv5", "facepriv2", "facepriv1"}) {
    for (const std::string& name : {std::string("Francisco Javier"), std::string("Gil")}) {
      SCOPED_TRACE(std::string(nombre) + " " + name);
      FriendPanel panel(library_, nombre, {"g-x", name, "yo"}, {});
      raiz_->add_child(panel.object());
      auto* texto = panel.object()->find_as<platform::TextField>("nombre");
      auto* debajo = panel.object()->find("linea0");
      ASSERT_TRUE(texto && debajo);
      // Both boxes are measured in the same space, so the name's scaling is included and the edges
      // can be compared directly.
      const auto caja = texto->bounds_in(nullptr), linea = debajo->bounds_in(nullptr);
      ASSERT_TRUE(caja && linea);
      EXPECT_LE(caja->y + caja->height, linea->y);
      // The length only tells the two samples apart: "Gil" has 3 letters and stays on one line,
      // "Francisco Javier" wraps. The next check ties shrinking to wrapping, so a short name keeps
      // its full scale.
      EXPECT_EQ(texto->num_lines() > 1, name.size() > 3);
      EXPECT_EQ(texto->scale_y() < 1, texto->num_lines() > 1);
    }
  }
}

}  // namespace
}  // namespace velmora::online::testing
