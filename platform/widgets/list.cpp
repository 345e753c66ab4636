/*
 * Scrolls a column of entries by moving one content object behind a mask. Press, move and release
 * follow one finger; a release ends as a tap, a glide or nothing. Drag, wheel and glide all go
 * through set_offset(), which clamps the offset, moves the content and has sync_entries() create
 * or drop entry objects to match. The offset is zero at the top and negative further down, and
 * following_ keeps the wheel and a second press out of a drag.
 */
#include "platform/widgets/list.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {
namespace {

// A tap moves less than this far and lasts less than kTapMs.
constexpr double kTapDistance = 80;
constexpr TimeMs kTapMs = 170;
constexpr double kMaxSpeed = 2;           // units per ms
constexpr double kDeceleration = 0.005;   // units per ms²
constexpr double kStopSpeed = 0.01;
constexpr double kLimitPadding = 46;

}  // namespace

List::List(EventLoop& loop, std::size_t entries, EntryFactory factory, ListSettings settings)
    : loop_(loop), entries_(entries), factory_(std::move(factory)), settings_(settings) {
  root_ = std::make_shared<DisplayObject>();
  root_->set_mask(Rect{0, 0, settings_.width, settings_.window});
  content_ = std::make_shared<DisplayObject>();
  content_->set_name("contenedor");
  root_->add_child(content_);
  double rows_height = entries_ * settings_.entry;
  if (entries_ > 0) {
    panel_ = std::make_shared<RectangleShape>(Rect{0, 0, settings_.width, rows_height + 6}, settings_.panel, 0);
    panel_->set_fill(settings_.panel);
    // Entries are switched off for the pointer, so the panel behind them is what receives it.
    panel_->set_mouse_enabled(true);
    content_->add_child(panel_);
  }
  content_->set_on_press([this](const PointerEvent& e) { press(e); });
  content_->set_on_pointer_move([this](const PointerEvent& e) { move(e); });
  content_->set_on_release([this](const PointerEvent& e) { release(e); });
  // Leaving the content ends the drag as a release does; following_ is then false, so a later
  // release does nothing.
  content_->set_on_roll_out([this](const PointerEvent& e) { release(e); });
  content_->set_on_wheel([this](const PointerEvent& e) { wheel(e); });
  sync_entries();
}

List::~List() = default;

double List::lower_limit() const {
  // Converts entries to rows: 10 entries of 140 units are 20 rows of 70, giving a limit of 1446
  // and a lowest offset of 566 - 1446 = -880.
  double rows = entries_ * settings_.entry / settings_.row;
  return std::min(settings_.row * rows + kLimitPadding, settings_.row * settings_.max_rows + kLimitPadding);
}

// A list shorter than the window would give a positive value; capping it at 0 pins such a list to
// the top and keeps the bounds of the clamp in order.
double List::min_offset() const { return std::min(0.0, settings_.window - lower_limit()); }

void List::set_offset(double offset) {
  offset_ = std::clamp(offset, min_offset(), 0.0);
  content_->set_y(offset_);
  sync_entries();
}

// Measured against the root, which stays still while the content moves under the finger.
double List::local_y(const PointerEvent& e) const { return root_->global_to_local(e.stage_point).y; }

void List::press(const PointerEvent& e) {
  if (following_) return;
  glide_.cancel();
  following_ = true;
  press_ = last_ = {local_y(e), loop_.now()};
  // The content position under the finger: a press at 200 with offset -100 grabs 300, and a move
  // to 180 then sets the offset to -120.
  grab_ = press_.y - offset_;
  speed_ = 0;
}

void List::move(const PointerEvent& e) {
  if (!following_) return;
  Sample now{local_y(e), loop_.now()};
  if (now.t > last_.t) speed_ = (now.y - last_.y) / static_cast<double>(now.t - last_.t);
  last_ = now;
  set_offset(now.y - grab_);
}

void List::release(const PointerEvent& e) {
  if (!following_) return;
  following_ = false;
  Sample end{local_y(e), loop_.now()};
  bool short_press = end.t - press_.t < kTapMs;
  if (short_press && std::abs(end.y - press_.y) < kTapDistance) {
    double in_content = end.y - offset_;
    if (in_content >= 0 && on_tap_) {
      // A tap at 200 with offset -100 is 300 into the content, and 300 / 70 gives index 4. The
      // panel reaches 6 units past the last entry, hence the range check.
      auto index = static_cast<std::size_t>(in_content / settings_.entry);
      if (index < entries_) on_tap_(index);
    }
    return;
  }
  // A finger that rested before lifting has the same y at a later time, so the speed becomes 0 and
  // no glide starts.
  if (end.t > last_.t) speed_ = (end.y - last_.y) / static_cast<double>(end.t - last_.t);
  start_glide(std::clamp(speed_, -kMaxSpeed, kMaxSpeed));
}

// Turning the wheel away from the player shows the entries above, as
// dragging the content down does.
void List::wheel(const PointerEvent& e) {
  // Moving the content during a drag would leave grab_ out of date, and the next move would undo
  // it.
  if (following_) return;
  glide_.cancel();
  set_offset(offset_ + e.wheel * settings_.entry);
}

void List::start_glide(double speed) {
  if (std::abs(speed) <= kStopSpeed) return;
  glide_speed_ = speed;
  glide_time_ = loop_.now();
  glide_ = FrameSubscription(loop_, [this] { glide_step(); });
}

void List::glide_step() {
  TimeMs now = loop_.now();
  auto elapsed = static_cast<double>(now - glide_time_);
  glide_time_ = now;
  double direction = glide_speed_ > 0 ? 1 : -1;
  // At speed 2, a 16 ms frame leaves 1.92 and moves 30.72 units. After a long frame this can be
  // negative; the stop test below catches it before the content would move backwards.
  double magnitude = std::abs(glide_speed_) - kDeceleration * elapsed;
  glide_speed_ = direction * magnitude;
  if (magnitude <= kStopSpeed) return glide_.cancel();
  double target = offset_ + glide_speed_ * elapsed;
  set_offset(target);
  if (offset_ != target) glide_.cancel();  // stopped at a limit
}

// Entries that meet the window get objects; the others are let go.
void List::sync_entries() {
  // Also keeps entries_ - 1 below from wrapping round, as the count is unsigned.
  if (entries_ == 0) return;
  double top = -offset_, bottom = top + settings_.window;
  auto first = static_cast<std::size_t>(std::max(0.0, std::floor(top / settings_.entry)));
  // The range is inclusive: offset -100 shows 100 to 666, so first is 1 and last is 10, one entry
  // beyond the edge.
  auto last = std::min(entries_ - 1, static_cast<std::size_t>(std::max(0.0, std::ceil(bottom / settings_.entry))));
  for (auto it = live_.begin(); it != live_.end();) {
    if (it->first >= first && it->first <= last) {
      ++it;
      continue;
    }
    it->second->remove_from_parent();
    it = live_.erase(it);
  }
  for (std::size_t i = first; i <= last; ++i) {
    if (live_.count(i)) continue;
    DisplayObject::Ptr entry = factory_ ? factory_(i) : nullptr;
    // An entry the factory declines is not recorded in live_, so it is asked for again at the next
    // sync.
    if (!entry) continue;
    entry->set_y(i * settings_.entry);
    entry->set_mouse_enabled(false);
    entry->set_mouse_children(false);
    content_->add_child(entry);
    live_.emplace(i, std::move(entry));
  }
}

}  // namespace velmora::platform
