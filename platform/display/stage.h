#pragma once
// The root of the display list: a portrait stage of 500 x 700 units. On every
// displayed frame it steps the playing clips and, when something changed, asks
// its painter (if any) to draw. Frames that would only step held pictures are
// idle: a loop may hand them over in one go. Input enters here in stage units,
// the same for mouse, touch and tests; with no painter it is the headless backend.
#include <optional>

#include "platform/display/display_object.h"
#include "platform/display/stage_painter.h"
#include "platform/display/text_input_focus.h"
#include "platform/display/text_measurer.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/frame_listener.h"

namespace velmora::platform {

struct StageSettings {
  double width = 500;
  double height = 700;
};

class Stage : public DisplayObject, public FrameListener {
 public:
  explicit Stage(EventLoop& loop, StageSettings settings = {});
  ~Stage() override;

  EventLoop& loop() const { return loop_; }
  double stage_width() const { return settings_.width; }
  double stage_height() const { return settings_.height; }
  // Pixels across the output; the backend sets it (headless: the stage width).
  int screen_resolution_x() const { return screen_resolution_x_; }
  void set_screen_resolution_x(int pixels) { screen_resolution_x_ = pixels; }

  void set_painter(StagePainter* painter);
  void set_text_measurer(const TextMeasurer* measurer);
  const TextMeasurer& text_measurer() const;

  // Pointer input in stage units.
  void pointer_move(Point p);
  void pointer_down(Point p);
  void pointer_up(Point p);
  // The pointer left the stage (a finger was lifted, the mouse left the window).
  void pointer_leave();
  // The mouse wheel turned over a point, by `notches` (positive away from the player).
  void pointer_wheel(Point p, double notches);
  // A finger tap at one point: move, press, release, leave.
  void touch(double x, double y);
  // The topmost enabled object under a stage point; the stage itself when none.
  DisplayObject* hit_test(Point p);
  // Keys and typed text for the focused input field, if any.
  TextInputFocus& keyboard() { return keyboard_; }

  // Draws now if a painter is set (offscreen renders).
  void paint_now();
  bool needs_paint() const { return dirty_ || dirty_area_.has_value(); }
  void mark_dirty() { dirty_ = true; }
  // Only this box (stage units) needs drawing again, unless all of it does.
  void mark_dirty_area(const Rect& area);
  const std::optional<Rect>& dirty_area() const { return dirty_area_; }

  bool wants_frame() const override;
  void on_frame() override;
  int idle_frames() const override;
  void skip_frames(int count) override;

 private:
  void update_hover(DisplayObject* target, Point p);
  void bubble(PointerKind kind, DisplayObject* from, DisplayObject* target, Point p);
  // One step of every clip; notes those still playing.
  void step_all_clips();
  void step_clips(DisplayObject& node);

  EventLoop& loop_;
  StageSettings settings_;
  int screen_resolution_x_;
  StagePainter* painter_ = nullptr;
  const TextMeasurer* measurer_ = nullptr;
  EstimatedTextMeasurer estimated_measurer_;
  bool dirty_ = true;
  std::optional<Rect> dirty_area_;
  // The clips playing after the last step: any other that starts marks a change.
  std::vector<std::weak_ptr<DisplayObject>> playing_;
  std::weak_ptr<DisplayObject> pressed_;
  bool stage_pressed_ = false;
  std::vector<std::weak_ptr<DisplayObject>> hovered_;
  TextInputFocus keyboard_;
};

}  // namespace velmora::platform
