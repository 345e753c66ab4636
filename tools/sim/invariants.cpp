/*
 * Checks a game state and answers with an empty text or with the first thing found wrong. Card
 * places are checked in two passes over the same places: a quick one on bit masks that only says
 * yes or no, and, when that says no, a slower one that names the card and the place. The masks
 * belong to a single call, and no check changes the game, so they can run between any two steps.
 */
#include "invariants.h"

#include <cstdint>

namespace escoba::sim {

namespace {

// Marks the cards of one place; a card seen before, or not a card, is an error.
template <class List>
std::string mark(const List& cards, const char* place, std::uint64_t& seen) {
  for (const cartas& c : cards) {
    // Comes before the shift, so an invalid number is reported and not used as a shift count.
    if (!c.valida()) return std::string("a card numbered ") + std::to_string(c.valortotal) +
                            " in " + place;
    const std::uint64_t bit = std::uint64_t{1} << c.valortotal;
    if (seen & bit) return "card " + std::to_string(c.valortotal) + " twice (again in " + place + ")";
    seen |= bit;
  }
  return {};
}

// The fast pass, run after every move: one bit a card, and the bits of cards
// met twice. A number outside 1..40 sets bit 0, which no card owns.
template <class List>
void add_bits(const List& cards, std::uint64_t& seen, std::uint64_t& twice) {
  for (const cartas& c : cards) {
    // Numbers above the deck get bit 0 directly, because a shift by 64 or more is undefined;
    // number 0 reaches the same bit through the shift.
    const std::uint64_t bit = c.valortotal > kCartasBaraja ? 1 : std::uint64_t{1} << c.valortotal;
    twice |= seen & bit;
    seen |= bit;
  }
}

// Shifting by 41 and subtracting 1 sets bits 0 to 40; clearing bit 0 leaves one bit for each card
// from 1 to 40.
constexpr std::uint64_t kAllCards = ((std::uint64_t{1} << 41) - 1) & ~std::uint64_t{1};

bool cards_placed(const partida& p) {
  std::uint64_t seen = 0, twice = 0;
  add_bits(p.barajacartas, seen, twice);
  for (int s = 1; s <= 4; ++s) add_bits(p.jugador(s), seen, twice);
  add_bits(p.cartaspuestas, seen, twice);
  for (const lista_cartas& pile : p.cartasganadas) add_bits(pile, seen, twice);
  // Both tests are needed: a card in two places leaves the seen mask complete and shows only in
  // the other, while a missing card or a wrong number shows in the seen mask.
  return twice == 0 && seen == kAllCards;
}

int pile_cards(const partida& p) {
  int n = 0;
  for (const lista_cartas& pile : p.cartasganadas) n += static_cast<int>(pile.size());
  return n;
}

}  // namespace

std::string check_cards_placed(const partida& p) {
  if (cards_placed(p)) return {};
  // Something is wrong: find out what, place by place.
  std::uint64_t seen = 0;
  std::string e = mark(p.barajacartas, "the deck", seen);
  // The loops stop at the first error, so a later place cannot overwrite its text.
  for (int s = 1; e.empty() && s <= 4; ++s) e = mark(p.jugador(s), "a hand", seen);
  if (e.empty()) e = mark(p.cartaspuestas, "the table", seen);
  for (int s = 0; e.empty() && s < 4; ++s) e = mark(p.cartasganadas[s], "a pile", seen);
  if (!e.empty()) return e;
  // With no repeated and no invalid card found, a missing card is the only cause left.
  return "some cards are nowhere";
}

std::string check_swept(const partida& p) {
  if (!p.barajacartas.empty() || !p.manosvacias() || !p.cartaspuestas.empty())
    return "cards left outside the piles after the sweep";
  // The count comes first, to give a message with the number; the last check then makes sure that
  // the 40 are all different.
  const int n = pile_cards(p);
  if (n != kCartasBaraja) return "the piles hold " + std::to_string(n) + " cards after the sweep";
  return check_cards_placed(p);
}

std::string check_totals(const partida& p, const std::array<int, 4>& points_so_far) {
  for (int s = 0; s < 4; ++s) {
    if (p.puntuacionestot[s] != points_so_far[s]) {
      return "seat " + std::to_string(s + 1) + " total " + std::to_string(p.puntuacionestot[s]) +
             " but its deal points add up to " + std::to_string(points_so_far[s]);
    }
  }
  return {};
}

std::string check_capture(card_span cards, const char* what) {
  int sum = 0;
  for (const cartas& c : cards) sum += c.valor;
  // A capture needs at least two cards: 7 and 8 pass, while 7 and 7 are reported as 2 cards adding
  // up to 14.
  if (sum == 15 && cards.size() >= 2) return {};
  return std::string(what) + " of " + std::to_string(cards.size()) + " cards adds up to " +
         std::to_string(sum);
}

}  // namespace escoba::sim
