#pragma once
// A busy four-seat table for the renderer figures: the table screen with its
// seat boxes and score box, the draw pile, and 40 cards: 12 in the hands,
// 10 on a four-column table, 8 on the piles and 10 in flight between table
// slots and piles, turning and growing on every step.
#include <memory>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "table/card_geometry.h"
#include "table/table_screen.h"

namespace velmora::bench {

class BusyTable {
 public:
  static constexpr int kCards = 40;
  static constexpr int kFlying = 10;

  BusyTable(platform::Stage& stage, const platform::Library& library);

  // Moves every flying card one step along its flight (back and forth, so
  // something always changes).
  void step();
  int cards() const { return static_cast<int>(cards_.size()); }

 private:
  struct Flying {
    std::shared_ptr<platform::Clip> card;
    table::Flight flight;
    int step = 0;
    int direction = 1;
  };
  std::shared_ptr<platform::Clip> add_card(int picture, const table::Placement& p);

  table::TableScreen screen_;
  const platform::Library& library_;
  std::vector<std::shared_ptr<platform::Clip>> cards_;
  std::vector<Flying> flying_;
};

}  // namespace velmora::bench
