#pragma once
// The game server's game commands read into plain values. A reader answers
// nullopt when a key is missing, of another type or out of range (a seat
// other than 1 or 3, a card outside 1..40, a card listed twice, a hand or
// table of the wrong size), so a malformed command never reaches the table.
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/value.h"

namespace velmora::online {

// "ready", "ready1" and "ready2": the mano's seat, the device's hand and,
// except for "ready1", the opening table.
struct ReceivedDeal {
  int turno = 1;
  std::vector<int> cartas;
  std::vector<int> cartaspuestas;
};

std::optional<int> lee_asiento(const protocol::Object& params, std::string_view key = "turno");
// A non-empty list of distinct card numbers 1..40.
std::optional<std::vector<int>> lee_cartas(const protocol::Object& params, std::string_view key);
std::optional<ReceivedDeal> lee_reparto(const protocol::Object& params, bool con_mesa);

}  // namespace velmora::online
