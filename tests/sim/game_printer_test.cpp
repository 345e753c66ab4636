// The move-by-move print: Spanish card names, and seat 3 shown as "JUG 2"
// only when two seats play.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "game_printer.h"

namespace escoba::sim {
namespace {

// Cards are numbered ten to a suit: 1-10 oros, 11-20 copas, 21-30 espadas, 31-40 bastos. Within a
// suit the last three are sota, caballo and rey, so 18 is the sota de copas and 40 the rey de
// bastos.
std::vector<cartas> cards(std::initializer_list<int> numbers) {
  std::vector<cartas> out;
  for (int n : numbers) out.emplace_back(n);
  return out;
}

struct print_case {
  const char* name;
  unsigned seats;
  // Sends a single event through the sink interface, so expected is the complete text of that
  // event, line breaks included.
  std::function<void(game_event_sink&)> write;
  const char* expected;
};

const std::vector<cartas> kNone;
// One entry per seat, each in the order printed: cartas, oros, sietes, siete de oros, escobas.
// Seats 2 and 4 stay at zero because a two-player game uses seats 1 and 3.
const std::array<contadores, 4> kCounters{{{23, 8, 2, 1, 5}, {}, {17, 2, 2, 0, 3}, {}}};

// The seat count decides the name: seat 3 prints as JUG 2 with two seats and as JUG 3 with four.
// The score case also covers the singular, "1 punto" beside "9 puntos".
const print_case kPrints[] = {
    {"deal, 2 seats", 2, [](game_event_sink& s) { s.deal(2, 3, 1); },
     "\nReparto 2: es mano JUG 2, postre JUG 1\n"},
    {"deal, 4 seats", 4, [](game_event_sink& s) { s.deal(3, 3, 2); },
     "\nReparto 3: es mano JUG 3, postre JUG 2\n"},
    {"hand", 4, [](game_event_sink& s) { s.hand(4, cards({7, 18, 40})); },
     "  JUG 4 recibe 7 de oros, sota de copas, rey de bastos\n"},
    {"capture and escoba", 2,
     [](game_event_sink& s) { s.play(3, cartas(5), cards({30}), true, cards({30})); },
     "  JUG 2 juega 5 de oros [mesa: rey de espadas] y se lleva rey de espadas. ESCOBA!!\n"},
    {"discard on an empty table", 4,
     [](game_event_sink& s) { s.play(3, cartas(29), kNone, false, kNone); },
     "  JUG 3 juega caballo de espadas [mesa: vacía]\n"},
    {"claim with escoba", 2, [](game_event_sink& s) { s.claim(1, 3, cards({5, 20}), true); },
     "  RENUNCIO Y ESCOBA!! JUG 1 reclama a JUG 2: 5 de oros, rey de copas\n"},
    {"empty sweep", 2, [](game_event_sink& s) { s.sweep(1, kNone); }, "  La mesa queda vacía\n"},
    {"score, seats in play only", 2,
     [](game_event_sink& s) { s.score(kCounters, {9, 0, 1, 0}, {19, 0, 21, 0}); },
     "  JUG 1: cartas 23, oros 8, sietes 2, siete de oros 1, escobas 5 -> 9 puntos, total 19\n"
     "  JUG 2: cartas 17, oros 2, sietes 2, siete de oros 0, escobas 3 -> 1 punto, total 21\n"},
};

TEST(GamePrinter, PrintsEachEventInSpanish) {
  for (const print_case& c : kPrints) {
    std::ostringstream out;
    // A new printer and stream for each case keep one event's text out of the next.
    game_printer printer(out, c.seats);
    c.write(printer);
    EXPECT_EQ(out.str(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace escoba::sim
