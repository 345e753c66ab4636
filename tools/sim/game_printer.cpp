/*
 * Writes the events of a game as Spanish text, each one straight to the stream as it arrives, so
 * the order of the calls is the order of the lines. Seats are worded by jugador and cards by
 * nombrecarta or card_list, which keeps the lines alike. The only state is the stream and the
 * number of seats. That number has to match the game, because it decides which seats get a name or
 * a score and how seat 3 is shown.
 */
#include "game_printer.h"

#include "rules/asientos.h"
#include "rules/carta_nombre.h"
#include "rules/mensajes.h"

namespace escoba::sim {

std::string card_list(card_span cards) {
  // A word for no cards keeps sentences such as "recibe nada" whole; play writes its own word for
  // an empty table.
  if (cards.empty()) return "nada";
  std::string text;
  for (const cartas& c : cards) {
    if (!text.empty()) text += ", ";
    text += nombrecarta(c);
  }
  return text;
}

std::string game_printer::jugador(int seat) const {
  // Only the shown number changes: callers go on passing the real seat, and with more than two
  // seats seat 3 keeps its number.
  const int shown = numjugadores_ == 2 && seat == 3 ? 2 : seat;
  return "JUG " + std::to_string(shown);
}

void game_printer::game(int game, std::span<const std::string> players) {
  out_ << "Partida " << game << ":";
  int seat = 1;
  for (const std::string& name : players) {
    out_ << (seat == 1 ? " " : ", ") << jugador(seat) << " " << name;
    // The names cover the seats in play only, so the seat advances by the rules' order and not by
    // one: with two players the second name belongs to seat 3.
    seat = siguienteasiento(static_cast<int>(numjugadores_), seat);
  }
  out_ << "\n";
}

void game_printer::deal(int deal, int mano, int postre) {
  out_ << "\nReparto " << deal << ": es mano " << jugador(mano) << ", postre " << jugador(postre)
       << "\n";
}

void game_printer::hand(int seat, card_span cards) {
  out_ << "  " << jugador(seat) << " recibe " << card_list(cards) << "\n";
}

void game_printer::table(card_span cards) { out_ << "  Mesa: " << card_list(cards) << "\n"; }

void game_printer::opening(int seat, card_span cards) {
  out_ << "  " << jugador(seat) << " hace escoba de mano con " << card_list(cards) << "\n";
}

// Takes the table as it was before the card was played. When nothing was taken, the part about
// taking is left out.
void game_printer::play(int seat, cartas card, card_span taken, bool escoba,
                        card_span table_before) {
  out_ << "  " << jugador(seat) << " juega " << nombrecarta(card) << " [mesa: "
       << (table_before.empty() ? std::string("vacía") : card_list(table_before)) << "]";
  if (!taken.empty()) out_ << " y se lleva " << card_list(taken);
  if (escoba) out_ << ". " << kEscoba;
  out_ << "\n";
}

void game_printer::claim(int claimant, int against, card_span cards, bool escoba) {
  out_ << "  " << (escoba ? kRenuncioYEscoba : kRenuncio) << " " << jugador(claimant)
       << " reclama a " << jugador(against) << ": " << card_list(cards) << "\n";
}

void game_printer::sweep(int seat, card_span cards) {
  // With nothing left to sweep no seat is named, so the seat passed has no effect.
  if (cards.empty()) {
    out_ << "  La mesa queda vacía\n";
    return;
  }
  out_ << "  " << jugador(seat) << " se lleva lo que queda en la mesa: " << card_list(cards)
       << "\n";
}

void game_printer::score(const std::array<contadores, 4>& counters,
                         const std::array<int, 4>& points, const std::array<int, 4>& totals) {
  const int n = static_cast<int>(numjugadores_);
  // The arrays have four entries whatever the number of players; a two-seat game prints entries 0
  // and 2 and skips the rest.
  for (int seat = 1; seat <= 4; ++seat) {
    if (!asientoenjuego(n, seat)) continue;
    const contadores& c = counters[seat - 1];
    out_ << "  " << jugador(seat) << ": cartas " << c[kCartas] << ", oros " << c[kOros]
         << ", sietes " << c[kSietes] << ", siete de oros " << c[kSieteOros] << ", escobas "
         << c[kEscobas] << " -> " << points[seat - 1] << (points[seat - 1] == 1 ? " punto" : " puntos")
         << ", total " << totals[seat - 1] << "\n";
  }
}

void game_printer::end(std::string_view message) { out_ << "\n" << message << "\n"; }

}  // namespace escoba::sim
