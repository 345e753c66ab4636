#pragma once
// A picture drawn in advance with numbered frames (1-based): show a frame, or
// play from a frame at one frame per displayed frame, looping unless told not
// to (back to the first frame, or to the loop start). Frames are shared
// between clips made from the same library entry.
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/art_layer.h"
#include "platform/display/display_object.h"
#include "platform/loop/frame_listener.h"

namespace velmora::platform {

class Clip : public DisplayObject {
 public:
  using Frames = std::shared_ptr<const std::vector<ClipFrame>>;

  explicit Clip(Frames frames);
  DisplayKind kind() const override { return DisplayKind::Clip; }

  int total_frames() const { return static_cast<int>(frames_->size()); }
  int current_frame() const { return current_; }
  const ClipFrame& frame() const;
  // Frame numbers outside 1..total are clamped.
  void show_frame(int frame);
  void play_from(int frame);
  void play();
  void stop();
  bool playing() const { return playing_; }
  // Off: playing stops at the last frame.
  void set_looping(bool looping);
  // Where looping goes back to after the last frame (clamped; 1 unless set).
  void set_loop_start(int frame);
  // Runs whenever playing moves to a new frame, with that frame's number.
  void set_on_frame_shown(std::function<void(int)> callback) { on_frame_shown_ = std::move(callback); }
  bool calls_back() const { return static_cast<bool>(on_frame_shown_); }
  // One step of playing; the stage calls it on every displayed frame.
  void advance_frame();
  // How many coming steps would show no new picture and call nothing back.
  int idle_frames() const;
  // Takes that many steps at once; no more than idle_frames().
  void skip_frames(int count);

  std::optional<Rect> content_bounds() const override;

 private:
  void changed_from(const ClipFrame& before);
  // The frame one step after `frame`; 0 when playing stops there.
  int step_after(int frame) const;
  int steps_to_new_picture() const;
  Frames frames_;
  int current_ = 1;
  bool playing_ = false;
  bool looping_ = true;
  int loop_start_ = 1;
  std::function<void(int)> on_frame_shown_;
  // idle_frames() of the frame it was worked out at: the loop asks several
  // times a wake, and each answer compares pictures.
  mutable int idle_known_at_ = 0;
  mutable int idle_known_ = 0;
};

}  // namespace velmora::platform
