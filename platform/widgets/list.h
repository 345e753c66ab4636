#pragma once
// The scrolling list `list` of room entries and ranking rows: a content layer
// of rows 70 units apart behind a mask 566 units high, dragged by a finger,
// gliding on after a fling and slowing down, and turning a short tap into
// the index of the entry under it. The content's offset stays between
// 566 - lower limit and 0, the lower limit being min(70 n + 46, 3546): at
// most 50 rows can be scrolled to.
//
// Only the entries that meet the window have display objects: the list asks
// its factory for an entry when it scrolls into view and lets it go when it
// leaves, so a long list costs what a screenful costs. The factory may hand
// back the same object again (the lobby keeps its entries).
//
// The mouse wheel moves the content as a drag does, one entry a notch,
// within the same limits; it stops a glide.
//
// Deliberate choices: when the release comes in the same millisecond as the
// last move, the glide keeps the speed of the last two moves (a speed over
// zero time has no value); entries ignore the pointer, the list answers for them.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "platform/display/display_object.h"
#include "platform/display/rectangle_shape.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/frame_subscription.h"

namespace velmora::platform {

struct ListSettings {
  double width = 550;        // the background panel's width
  double window = 566;       // the mask's height
  double row = 70;           // units per row
  double entry = 70;         // units between entries (the lobby's are two rows)
  std::size_t max_rows = 50;
  Color panel = Color{0x0b, 0x33, 0x20, 0xd0};
};

class List {
 public:
  using EntryFactory = std::function<DisplayObject::Ptr(std::size_t index)>;

  List(EventLoop& loop, std::size_t entries, EntryFactory factory, ListSettings settings = {});
  ~List();
  List(const List&) = delete;
  List& operator=(const List&) = delete;

  // The list's object: place it where the window's top-left corner goes.
  const DisplayObject::Ptr& object() const { return root_; }
  DisplayObject& contenedor() const { return *content_; }
  // A short tap on an entry: its index.
  void set_on_tap(std::function<void(std::size_t)> on_tap) { on_tap_ = std::move(on_tap); }

  std::size_t entries() const { return entries_; }
  double offset() const { return offset_; }
  double lower_limit() const;
  double min_offset() const;
  void set_offset(double offset);
  bool gliding() const { return glide_.active(); }
  // The entries that have display objects now, by index.
  const std::map<std::size_t, DisplayObject::Ptr>& live() const { return live_; }

 private:
  struct Sample {
    double y = 0;
    TimeMs t = 0;
  };
  void press(const PointerEvent& e);
  void move(const PointerEvent& e);
  void release(const PointerEvent& e);
  void wheel(const PointerEvent& e);
  void start_glide(double speed);
  void glide_step();
  void sync_entries();
  double local_y(const PointerEvent& e) const;

  EventLoop& loop_;
  std::size_t entries_;
  EntryFactory factory_;
  ListSettings settings_;
  DisplayObject::Ptr root_, content_;
  std::shared_ptr<RectangleShape> panel_;
  std::map<std::size_t, DisplayObject::Ptr> live_;
  std::function<void(std::size_t)> on_tap_;
  double offset_ = 0;
  bool following_ = false;
  Sample press_{}, last_{};
  double grab_ = 0, speed_ = 0, glide_speed_ = 0;
  TimeMs glide_time_ = 0;
  FrameSubscription glide_;
};

}  // namespace velmora::platform
