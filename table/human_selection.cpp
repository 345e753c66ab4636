/*
 * Keeps the selected cards in a vector in the order they were touched, with the hand card's number
 * held separately. A touch goes through toca, which adds or drops slots, and the queries search or
 * sum that vector.
 */
#include "table/human_selection.h"

#include <algorithm>

namespace velmora::table {

void HumanSelection::clear() {
  slots_.clear();
  hand_card_.reset();
  punterosel_ = 0;
}

HumanSelection::Touch HumanSelection::toca(int valortotal, bool in_hand) {
  Touch t;
  // With hand card 5 selected, touching hand card 12 drops 5 and names it in the result, so the
  // caller can learn which card lost its selection.
  if (in_hand && hand_card_ && *hand_card_ != valortotal) {
    t.dropped_hand_card = *hand_card_;
    drop(*hand_card_);
  }
  if (is_selected(valortotal)) {
    drop(valortotal);
    return t;
  }
  // Numbers are not reused within a turn: after selecting two cards and dropping the first, the
  // next one gets 3.
  ++punterosel_;
  slots_.push_back({valortotal, punterosel_, in_hand});
  if (in_hand) hand_card_ = valortotal;
  t.selected = true;
  t.ordenselec = punterosel_;
  return t;
}

void HumanSelection::drop(int valortotal) {
  std::erase_if(slots_, [&](const Slot& s) { return s.valortotal == valortotal; });
  if (hand_card_ == valortotal) hand_card_.reset();
}

std::vector<int> HumanSelection::table_cards() const {
  std::vector<int> out;
  for (const Slot& s : slots_)
    if (!s.in_hand) out.push_back(s.valortotal);
  return out;
}

std::vector<int> HumanSelection::cards() const {
  std::vector<int> out;
  for (const Slot& s : slots_) out.push_back(s.valortotal);
  return out;
}

bool HumanSelection::is_selected(int valortotal) const { return ordenselec(valortotal) != 0; }

int HumanSelection::ordenselec(int valortotal) const {
  auto it = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.valortotal == valortotal; });
  return it == slots_.end() ? 0 : it->ordenselec;
}

int HumanSelection::suma() const {
  int s = 0;
  // Suits do not matter to the sum: card 17 counts 7 and card 40 counts 10.
  for (const Slot& slot : slots_) s += valor_de(slot.valortotal);
  return s;
}

int HumanSelection::count() const { return static_cast<int>(slots_.size()); }

}  // namespace velmora::table
