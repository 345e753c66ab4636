/*
 * Turns a command's loosely typed parameters into checked seats and card lists; lee_reparto is
 * built on the two smaller readers, so one bad field refuses the whole deal.
 */
#include "online/game/comandos_partida.h"

#include <algorithm>

namespace velmora::online {

std::optional<int> lee_asiento(const protocol::Object& params, std::string_view key) {
  const auto seat = protocol::get_int(params, key);
  if (!seat || (*seat != 1 && *seat != 3)) return std::nullopt;
  return static_cast<int>(*seat);
}

std::optional<std::vector<int>> lee_cartas(const protocol::Object& params, std::string_view key) {
  const auto list = protocol::get_int_array(params, key);
  if (!list || list->empty()) return std::nullopt;
  std::vector<int> cards;
  for (std::int64_t n : *list) {
    // Tested on the 64-bit value, before the cast below could wrap a huge number into the card
    // range.
    if (n < 1 || n > 40) return std::nullopt;
    if (std::find(cards.begin(), cards.end(), n) != cards.end()) return std::nullopt;
    cards.push_back(static_cast<int>(n));
  }
  return cards;
}

std::optional<ReceivedDeal> lee_reparto(const protocol::Object& params, bool con_mesa) {
  const auto turno = lee_asiento(params);
  const auto cartas = lee_cartas(params, "cartas");
  if (!turno || !cartas || cartas->size() != 3) return std::nullopt;
  ReceivedDeal r{*turno, *cartas, {}};
  if (con_mesa) {
    const auto mesa = lee_cartas(params, "cartaspuestas");
    if (!mesa || mesa->size() != 4) return std::nullopt;
    // lee_cartas has ruled out repeats inside each list, so only a card in both hand and table is
    // left to find.
    for (int n : *mesa)
      if (std::find(r.cartas.begin(), r.cartas.end(), n) != r.cartas.end()) return std::nullopt;
    r.cartaspuestas = *mesa;
  }
  return r;
}

}  // namespace velmora::online
