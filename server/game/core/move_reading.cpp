/*
 * Turns card numbers from a request into positions in the hand and on the table, or into a refusal
 * code. Both readers check the shape of the list before looking numbers up. Sum, turn and phase
 * are not checked here, so a successful result still has to pass the rules.
 */
#include "server/game/core/move_reading.h"

#include <bitset>

#include "server/game/core/refusal.h"

namespace velmora::server::game {

namespace {

// Distinct card numbers 1..40, at most 10 (no capture of 15 holds more).
bool well_formed(const protocol::IntArray& cards) {
  if (cards.empty() || cards.size() > 10) return false;
  std::bitset<41> seen;
  for (std::int64_t n : cards) {
    // The range test comes first because it keeps seen[n] inside the bitset.
    if (n < 1 || n > escoba::kCartasBaraja || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

template <class List>
int position_of(const List& list, std::int64_t number) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].valortotal == number) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::variant<escoba::jugada, std::string_view> read_play(const escoba::partida& p, int seat,
                                                         const protocol::IntArray& cards) {
  if (!well_formed(cards)) return refusal::kBadCards;
  const escoba::mano_cartas& hand = p.jugador(seat);
  escoba::jugada j;
  int in_hand = 0;
  // The hand card may stand anywhere in the list: for 12, 5, 30 with only 5 in hand, 5 is the card
  // played. None or several in hand is refused below.
  for (std::int64_t n : cards)
    if (const int h = position_of(hand, n); h >= 0) j.cartasel = h, ++in_hand;
  if (in_hand != 1) return refusal::kNotInHand;
  for (std::int64_t n : cards) {
    if (position_of(hand, n) >= 0) continue;
    const int t = position_of(p.cartaspuestas, n);
    if (t < 0) return refusal::kNotOnTable;
    j.mesa |= escoba::bit_mesa(t);
  }
  return j;
}

// Needs no seat, because a claim names only table cards, the discarded one included.
std::variant<escoba::posiciones_mesa, std::string_view> read_claim(
    const escoba::partida& p, const protocol::IntArray& cards) {
  if (!well_formed(cards)) return refusal::kBadCards;
  escoba::posiciones_mesa mesa = 0;
  for (std::int64_t n : cards) {
    const int t = position_of(p.cartaspuestas, n);
    if (t < 0) return refusal::kNotOnTable;
    mesa |= escoba::bit_mesa(t);
  }
  return mesa;
}

}  // namespace velmora::server::game
