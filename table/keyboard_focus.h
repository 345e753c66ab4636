#pragma once
// The keyboard's focus over the human's cards: one card of seat 1's hand or
// of the table at a time, moved by the arrow keys (left and right along a
// row, up to the table, down to the hand) and drawn as a yellow frame a
// little outside the card, so it never hides the red selection border. It
// only points: what the focused card may do is decided by whoever acts on it,
// exactly as for a touch.
#include <memory>

#include "platform/display/color.h"
#include "platform/display/display_object.h"
#include "platform/display/key.h"
#include "platform/display/rectangle_shape.h"
#include "table/table_view.h"

namespace velmora::table {

inline constexpr platform::Color kFocusColor = platform::Color::rgb(0xffe400);
inline constexpr double kFocusWidth = 4;
// How far the frame stands outside the card's box.
inline constexpr double kFocusMargin = 8;

class KeyboardFocus {
 public:
  KeyboardFocus(const TableView& view, platform::DisplayObject& root);
  ~KeyboardFocus();
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // Moves by an arrow key; false for any other key.
  bool move(platform::Key key);
  // The focused card, null when both rows are empty.
  CardView* card() const;
  // Drawn while on and a card is focused.
  void show(bool on);
  bool shown() const { return outline_->visible(); }
  // Follows the focused card to where it lies now, on top of the screen.
  void refresh();
  const platform::RectangleShape& outline() const { return *outline_; }

 private:
  enum class Row { hand, table };
  const std::vector<CardView*>& row(Row r) const;
  void settle();  // onto a row that has cards, the index inside it

  const TableView& view_;
  std::shared_ptr<platform::RectangleShape> outline_;
  bool on_ = false;
  Row row_ = Row::hand;
  int index_ = 0;
};

}  // namespace velmora::table
