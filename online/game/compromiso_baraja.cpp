/*
 * Checks a revealed deck in two independent steps: one rebuilds the hashed text, the other
 * compares dealt cards with slices of the order. Slices and hands are compared sorted, so the
 * order of cards within a hand does not matter.
 */
#include "online/game/compromiso_baraja.h"

#include <algorithm>

#include "protocol/sha256.h"

namespace velmora::online {

namespace {
// Cards [from, from + n) of the order, sorted, or empty when out of range.
std::vector<int> tramo(const std::vector<int>& orden, std::size_t from, std::size_t n) {
  if (from + n > orden.size()) return {};
  std::vector<int> out(orden.begin() + static_cast<long>(from), orden.begin() + static_cast<long>(from + n));
  std::sort(out.begin(), out.end());
  return out;
}

// Sorts its own copy of the first list; the second must arrive sorted, as tramo returns it.
bool mismas(std::vector<int> a, const std::vector<int>& sorted_b) {
  std::sort(a.begin(), a.end());
  return a == sorted_b;
}
}  // namespace

bool hash_coincide(const std::string& hash, const std::vector<int>& orden, const std::string& sal) {
  std::string text;
  for (std::size_t i = 0; i < orden.size(); ++i) text += (i ? "," : "") + std::to_string(orden[i]);
  text += ":" + sal;
  return protocol::to_hex(protocol::sha256(text)) == hash;
}

bool reparto_coincide(const std::vector<int>& orden, bool mano, const std::vector<std::vector<int>>& manos,
                      const std::vector<int>& mesa) {
  if (orden.size() != 40 || !mismas(mesa, tramo(orden, 6, 4))) return false;
  for (std::size_t r = 0; r < manos.size(); ++r) {
    // Round 0 starts at 0; later rounds skip ten cards, so round 2 starts at 16 and the postre's
    // three are at 19 to 21.
    const std::size_t base = r == 0 ? 0 : 10 + 6 * (r - 1);
    if (!mismas(manos[r], tramo(orden, base + (mano ? 0 : 3), 3))) return false;
  }
  return true;
}

}  // namespace velmora::online
