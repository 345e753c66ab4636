/*
 * Tracks the focus as a row and an index, not as a card pointer, and looks the card up in the view
 * whenever it is needed. A key press changes row or index, settle brings them back into range and
 * refresh redraws the frame. Cards may therefore come and go between calls, as long as refresh is
 * called to move the frame.
 */
#include "table/keyboard_focus.h"

#include <algorithm>

namespace velmora::table {

KeyboardFocus::KeyboardFocus(const TableView& view, platform::DisplayObject& root)
    : view_(view), outline_(std::make_shared<platform::RectangleShape>(platform::Rect{}, kFocusColor, kFocusWidth)) {
  outline_->set_name("foco");
  outline_->set_visible(false);
  root.add_child(outline_);
}

KeyboardFocus::~KeyboardFocus() { outline_->remove_from_parent(); }

const std::vector<CardView*>& KeyboardFocus::row(Row r) const {
  return r == Row::hand ? view_.hand(1) : view_.table();
}

void KeyboardFocus::settle() {
  // If both rows are empty the switch does not help; the index becomes 0 and card() returns null.
  // Otherwise index 3 in a row of two cards becomes 1.
  if (row(row_).empty()) row_ = row_ == Row::hand ? Row::table : Row::hand;
  const int n = static_cast<int>(row(row_).size());
  index_ = n == 0 ? 0 : std::clamp(index_, 0, n - 1);
}

bool KeyboardFocus::move(platform::Key key) {
  switch (key) {
    // The index may step to -1 or past the end here; settle clamps it, so the focus stops at the
    // ends and does not wrap.
    case platform::Key::left: --index_; break;
    case platform::Key::right: ++index_; break;
    case platform::Key::up:
      if (!view_.table().empty()) row_ = Row::table;
      break;
    case platform::Key::down:
      if (!view_.hand(1).empty()) row_ = Row::hand;
      break;
    default: return false;
  }
  settle();
  refresh();
  return true;
}

CardView* KeyboardFocus::card() const {
  // Checks the range itself, because the row may have shrunk since the last settle.
  const auto& cards = row(row_);
  return index_ >= 0 && index_ < static_cast<int>(cards.size()) ? cards[index_] : nullptr;
}

void KeyboardFocus::show(bool on) {
  on_ = on;
  refresh();
}

void KeyboardFocus::refresh() {
  settle();
  const CardView* c = card();
  outline_->set_visible(on_ && c);
  if (!on_ || !c) return;
  const Placement at = c->placement();
  const double w = 100 * at.scale, h = 148 * at.scale;
  // The placement is the middle of the card's top edge. At x 200 and scale 0.5 the card is 50
  // wide, so the frame starts at 200 - 25 - 8 = 167 and is 66 wide.
  const platform::Rect box{at.x - w / 2 - kFocusMargin, at.y - kFocusMargin, w + 2 * kFocusMargin,
                           h + 2 * kFocusMargin};
  const platform::Rect& now = outline_->rect();
  if (box.x != now.x || box.y != now.y || box.width != now.width || box.height != now.height) outline_->set_rect(box);
  outline_->bring_to_front();
}

}  // namespace velmora::table
