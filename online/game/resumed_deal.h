#pragma once
// The server's "reanuda": the deal as the server keeps it, sent to a device
// that comes back or that asked for it after a refused move, read into a
// plain value. The reader answers nullopt for a missing or malformed key, a
// round outside 1..6, a hand of more than three cards or a card in two places.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "online/game/comandos_partida.h"

namespace velmora::online {

struct ResumedDeal {
  int turno = 1, mano = 1, numbaza = 1, numcartasotro = 0;
  std::vector<int> cartas, mesa, ganadas1, ganadas3;
  std::array<int, 4> escobas{}, totales{};
  std::string espera;
  int ultimoganador = 0;     // seat of the last capture, 0 when not known
  int ultimojugador = 0;     // seat that put the last card down, 0 when not known
  bool renunciable = false;  // that card was a discard and may be claimed
};

std::optional<ResumedDeal> read_resumed_deal(const protocol::Object& o);

}  // namespace velmora::online
