/*
 * Tries each hand card in turn against the non-empty subsets of the table cards and returns the
 * first pick that adds up to 15.
 */
#include "table/capturavisible.h"

#include "table/human_selection.h"

namespace velmora::table {

std::vector<int> capturavisible(const TableView& v) {
  const auto& t = v.table();
  for (CardView* h : v.hand(1)) {
    // Each bit stands for one table card: mask 5 takes cards 0 and 2.
    for (unsigned mask = 1; mask < (1u << t.size()); ++mask) {
      int sum = valor_de(h->valortotal());
      std::vector<int> pick{h->valortotal()};
      for (unsigned k = 0; k < t.size(); ++k)
        if (mask & (1u << k)) {
          sum += valor_de(t[k]->valortotal());
          pick.push_back(t[k]->valortotal());
        }
      if (sum == 15) return pick;
    }
  }
  if (v.hand(1).empty()) return {};
  return {v.hand(1).front()->valortotal()};
}

}  // namespace velmora::table
