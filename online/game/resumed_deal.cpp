#include "online/game/resumed_deal.h"

#include <array>

namespace velmora::online {

namespace {
// Four per-seat numbers (seats 1..4) at view indexes, 0 when missing.
std::optional<std::array<int, 4>> por_asiento(const protocol::Object& o, std::string_view key) {
  const auto list = protocol::get_int_array(o, key);
  if (!list || list->size() != 4) return std::nullopt;
  std::array<int, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<int>((*list)[i]);
  return out;
}

// A list of cards that may be empty; nullopt when missing or malformed.
std::optional<std::vector<int>> lista(const protocol::Object& o, std::string_view key) {
  const auto raw = protocol::get_int_array(o, key);
  if (!raw) return std::nullopt;
  if (raw->empty()) return std::vector<int>{};
  return lee_cartas(o, key);
}

// No card may be in two places at once.
bool distintas(const std::vector<const std::vector<int>*>& lists) {
  std::array<bool, 41> seen{};
  for (const auto* l : lists)
    for (int n : *l) {
      if (seen[n]) return false;
      seen[n] = true;
    }
  return true;
}

}  // namespace

std::optional<ResumedDeal> read_resumed_deal(const protocol::Object& o) {
  const auto turno = lee_asiento(o), mano = lee_asiento(o, "mano");
  const auto numbaza = protocol::get_int(o, "numbaza"), otro = protocol::get_int(o, "numcartasotro");
  const auto escobas = por_asiento(o, "escobas"), totales = por_asiento(o, "puntuacionestot");
  const auto espera = protocol::get_text(o, "espera");
  const auto cartas = lista(o, "cartas"), mesa = lista(o, "cartaspuestas");
  const auto ganadas1 = lista(o, "ganadas1"), ganadas3 = lista(o, "ganadas3");
  if (!turno || !mano || !numbaza || *numbaza < 1 || *numbaza > 6 || !otro || *otro < 0 || *otro > 3 || !escobas ||
      !totales || !espera || !cartas || cartas->size() > 3 || !mesa || !ganadas1 || !ganadas3 ||
      !distintas({&*cartas, &*mesa, &*ganadas1, &*ganadas3}))
    return std::nullopt;
  ResumedDeal r{*turno,    *mano,    static_cast<int>(*numbaza), static_cast<int>(*otro), *cartas, *mesa,
                *ganadas1, *ganadas3, *escobas, *totales,  *espera};
  // Kept by servers that know them; without them no claim is open and the
  // sweep goes to the postre.
  r.ultimoganador = lee_asiento(o, "ultimoganador").value_or(0);
  r.ultimojugador = lee_asiento(o, "ultimojugador").value_or(0);
  r.renunciable = protocol::get_bool(o, "renunciable").value_or(false);
  return r;
}

}  // namespace velmora::online
