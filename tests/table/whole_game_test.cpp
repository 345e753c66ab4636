#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gamelog/json_lines_log.h"
#include "rules/fin_partida.h"
#include "table/autoplay.h"
#include "table_fixture.h"

namespace velmora::table {
namespace {

struct Kind {
  unsigned seats;
  escoba::fuerza strength;
  std::uint64_t seed;
};

int count_lines(const std::string& text, const std::string& ev) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.find("\"ev\":\"" + ev + "\"") != std::string::npos;
  return n;
}

// Every kind of game runs to its winner message on the virtual clock, the
// human seat played by touches only; the log has one deal, sweep and score
// per deal, and the message matches the final totals.
TEST(WholeGame, ScriptedFingerPlaysEveryKindToTheEnd) {
  const Kind kinds[] = {
      {2, escoba::fuerza::facil, 11},
      {2, escoba::fuerza::dificil, 12},
      {4, escoba::fuerza::facil, 13},
      {4, escoba::fuerza::dificil, 14},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(::testing::Message() << k.seats << " seats, seed " << k.seed);
    testing::TableFixture f(k.seats, k.strength);
    escoba::seeded_random deal(k.seed);
    escoba::seeded_random finger(k.seed + 100);
    std::ostringstream log;
    const TableGame* current = nullptr;
    escoba::json_lines_log writer(log, [&current] { return current ? current->log_time() : 0.0; });
    AutoplayGame g{f.h, f.library, f.settings, deal, finger, &writer, 1,
                   [&current](const TableGame& game) { current = &game; }, {}, {}};
    const AutoplayReport r = autoplay(g);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.mensaje.empty());
    EXPECT_GT(r.plays, 10);
    EXPECT_GE(r.deals, 1);
    const std::string text = log.str();
    EXPECT_EQ(count_lines(text, "deal"), r.deals);
    EXPECT_EQ(count_lines(text, "sweep"), r.deals);
    EXPECT_EQ(count_lines(text, "score"), r.deals);
    EXPECT_EQ(count_lines(text, "end"), 1);
    EXPECT_NE(text.find(r.mensaje), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora::table
