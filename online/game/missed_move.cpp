/*
 * Works out a single missed move by comparing the followed deal with the server's. Hand sizes tell
 * who moved, the won piles tell what was taken, and the table gives the discard. The move is then
 * applied to the followed table and returned only if that yields the server's table exactly; any
 * other difference gives none. Cards are compared by number, sorted wherever set operations need
 * it.
 */
#include "online/game/missed_move.h"

#include <algorithm>

namespace velmora::online {

namespace {

template <class Lista>
std::vector<int> numeros(const Lista& list) {
  std::vector<int> out;
  for (const escoba::cartas& c : list) out.push_back(c.valortotal);
  return out;
}

// Takes a copy, so the caller's order, which matters for the table, is untouched.
std::vector<int> ordenadas(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// `mas` without `menos` when `menos` is all in `mas` (sorted), else none.
std::optional<std::vector<int>> resta(const std::vector<int>& mas, const std::vector<int>& menos) {
  // {3, 7, 9} without {3, 9} is {7}; without {3, 8} it is none, as 8 is not there.
  if (!std::includes(mas.begin(), mas.end(), menos.begin(), menos.end())) return std::nullopt;
  std::vector<int> out;
  std::set_difference(mas.begin(), mas.end(), menos.begin(), menos.end(), std::back_inserter(out));
  return out;
}

bool contiene(const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); }

// The table after the move: the taken cards gone, or the discard last.
std::vector<int> mesa_tras(std::vector<int> mesa, const std::vector<int>& cartas, bool descarte) {
  // The order of the remaining cards is kept: {4, 12, 20} with cards {31, 4} becomes {12, 20}, and
  // with a discard of 31 becomes {4, 12, 20, 31}.
  if (descarte) return mesa.push_back(cartas.front()), mesa;
  std::erase_if(mesa, [&](int n) { return contiene(cartas, n); });
  return mesa;
}

}  // namespace

std::optional<MissedMove> find_missed_move(const escoba::partida& p, int own_seat, const ResumedDeal& r) {
  if (p.estado != escoba::fase::juego) return std::nullopt;
  const int otro = own_seat == 1 ? 3 : 1;
  const std::vector<int> propia = ordenadas(numeros(p.jugador(own_seat)));
  const auto menos_propia = resta(propia, ordenadas(r.cartas));
  const int cuenta_otro = static_cast<int>(p.jugador(otro).size());
  int asiento = 0;
  // With three cards each before, an own hand of two and three at the other side means the own
  // seat moved; an unchanged own hand and two at the other side means the other did.
  if (menos_propia && menos_propia->size() == 1 && cuenta_otro == r.numcartasotro) asiento = own_seat;
  else if (menos_propia && menos_propia->empty() && cuenta_otro == r.numcartasotro + 1) asiento = otro;
  if (asiento == 0) return std::nullopt;
  const int quieto = asiento == 1 ? 3 : 1;
  const auto& ganadas = [&r](int seat) -> const std::vector<int>& { return seat == 1 ? r.ganadas1 : r.ganadas3; };
  // A move adds only to the mover's pile, so any change in the other one means more was missed.
  if (ordenadas(numeros(p.cartasganadas[quieto - 1])) != ordenadas(ganadas(quieto))) return std::nullopt;
  const auto tomadas = resta(ordenadas(ganadas(asiento)), ordenadas(numeros(p.cartasganadas[asiento - 1])));
  if (!tomadas) return std::nullopt;
  const std::vector<int> mesa = numeros(p.cartaspuestas);
  MissedMove j{asiento, {}};
  if (tomadas->empty()) {  // a discard: the one new card on the table
    if (r.mesa.size() != mesa.size() + 1) return std::nullopt;
    j.cartas = {r.mesa.back()};
  } else {
    // Of the cards taken, exactly one was not on the table, and that is the hand card. With a
    // table of {4, 12} and {4, 31} taken, the list becomes {31, 4}.
    for (int n : *tomadas)
      if (!contiene(mesa, n)) j.cartas.insert(j.cartas.begin(), n);
    if (j.cartas.size() != 1) return std::nullopt;
    for (int n : *tomadas)
      if (n != j.cartas.front()) j.cartas.push_back(n);
  }
  // For an own move the card must also be the very one that left the own hand.
  if (asiento == own_seat && menos_propia->front() != j.cartas.front()) return std::nullopt;
  // Compared in order, not as sets, so the replayed table matches the server's position by
  // position.
  if (mesa_tras(mesa, j.cartas, tomadas->empty()) != r.mesa) return std::nullopt;
  return j;
}

}  // namespace velmora::online
