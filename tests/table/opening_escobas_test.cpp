// The escobas an opening table may hold, taken by the postre with their
// banners, borders and pauses before the mano's first turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_fixture.h"
#include "table_scene.h"

namespace velmora::table {
namespace {

using testing::DrawScript;
using testing::LoggedEvent;
using testing::RecordingSink;
using testing::TableFixture;

struct OpeningCase {
  const char* name;
  unsigned seats;
  std::initializer_list<int> table;
  std::vector<std::vector<int>> escobas;  // the cards of each, in the order taken
  const char* banner;                     // nullptr: none
};

int count_banner(const TableGame& game, const std::string& message) {
  int n = 0;
  for (const Banner* b : game.banners()) n += b->message() == message;
  return n;
}

// The last opening card lands at L. One escoba: banner at L + 300, borders at
// L + 800, the cards in the postre's pile at L + 1800, the first turn at
// L + 2800. Two: the second pair is marked at L + 2100, bordered at L + 2600,
// taken at L + 3600, and the first turn comes at L + 4600. Both opening
// events carry the time of the banner that announced them.
TEST(OpeningEscobas, PostreTakesThemWithTheirBanners) {
  const OpeningCase cases[] = {
      {"7 3 4 1", 2, {17, 3, 24, 31}, {{17, 3, 24, 31}}, "ESCOBA DE MANO!!"},
      {"7 3 4 1, 4 seats", 4, {17, 3, 24, 31}, {{17, 3, 24, 31}}, "ESCOBA DE MANO!!"},
      {"8 9 6 7", 2, {8, 19, 26, 37}, {{8, 37}, {19, 26}}, "DOS ESCOBAS DE MANO!!"},
      {"5 10 10 5", 2, {5, 10, 20, 15}, {{5, 20}, {10, 15}}, "DOS ESCOBAS DE MANO!!"},
      {"10 9 9 2", 2, {30, 9, 19, 12}, {}, nullptr},
      {"7 8 5 6, a 15 left for the mano", 2, {17, 8, 25, 6}, {}, nullptr},
  };
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f(c.seats);
    DrawScript s;
    s.saca({32, 33, 34});
    if (c.seats == 4) s.saca({11, 13, 14});
    s.saca({35, 36, 38});
    if (c.seats == 4) s.saca({16, 18, 27});
    s.saca(c.table);
    escoba::scripted_random rnd = s.random();
    RecordingSink log(f);
    TableGame& game = f.start(rnd, &log);
    const int postre = c.seats == 4 ? 4 : 3;
    const platform::TimeMs landed = c.seats == 4 ? 7200 : 4500;
    f.advance_to(landed);
    ASSERT_EQ(count_banner(game, "COMENZAMOS!!"), 1);
    const int premios = f.count_sound("premio");
    std::size_t taken = 0;
    for (std::size_t i = 0; i < c.escobas.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "escoba " << i + 1);
      const std::vector<int>& cards = c.escobas[i];
      const platform::TimeMs marked = landed + 300 + 1800 * static_cast<platform::TimeMs>(i);
      f.advance_to(marked - 1);
      EXPECT_EQ(log.of("opening").size(), i);
      f.advance_to(marked);
      ASSERT_EQ(log.of("opening").size(), i + 1);
      const LoggedEvent& e = *log.of("opening")[i];
      EXPECT_EQ(e.seat, postre);
      EXPECT_EQ(e.cards, cards);
      EXPECT_EQ(e.t, landed + 300);
      EXPECT_EQ(game.pantallados()->cuadroap(postre).escobas_text(), std::to_string(i + 1));
      EXPECT_EQ(game.pantallados()->cuadropuntos().puntostextos(postre, 4)->text(), std::to_string(i + 1));
      if (i == 0) {
        EXPECT_EQ(count_banner(game, c.banner), 1);
        EXPECT_EQ(game.banners().back()->style(), "textocreciente");
        EXPECT_EQ(game.estrellas().size(), 1u);
        EXPECT_EQ(f.count_sound("premio"), premios + 1);
      }
      f.advance(499);
      EXPECT_EQ(game.bordes(), 0);
      f.advance(1);
      EXPECT_EQ(game.bordes(), static_cast<int>(cards.size()));
      f.advance(999);
      EXPECT_EQ(game.monton_vista(postre).size(), taken);
      f.advance(1);
      taken += cards.size();
      EXPECT_EQ(game.monton_vista(postre).size(), taken);
      EXPECT_EQ(game.mesa_vista().size(), 4 - taken);
      EXPECT_EQ(game.bordes(), 0);
    }
    EXPECT_EQ(f.count_sound("premio"), premios + (c.escobas.empty() ? 0 : 1)) << "no ESCOBA!! for them";
    EXPECT_EQ(count_banner(game, "ESCOBA!!"), 0);
    const platform::TimeMs turn = landed + 1000 + 1800 * static_cast<platform::TimeMs>(c.escobas.size());
    f.advance_to(turn - 1);
    EXPECT_FALSE(game.touchable());
    f.advance_to(turn);
    EXPECT_TRUE(game.touchable()) << "the mano's first turn";
    EXPECT_EQ(game.mesa_vista().size(), 4 - taken);
    EXPECT_EQ(game.partida().puntuaciones[postre - 1][escoba::kEscobas], static_cast<int>(c.escobas.size()));
  }
}

}  // namespace
}  // namespace velmora::table
