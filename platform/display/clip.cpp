#include "platform/display/clip.h"

#include <algorithm>

namespace velmora::platform {

namespace {
const ClipFrame kEmptyFrame{};

std::optional<Rect> bounds_of(const ClipFrame& f) {
  if (f.layers.empty()) return std::nullopt;
  Rect box = f.layers.front().rect;
  for (const auto& layer : f.layers) box = box.united(layer.rect);
  return box;
}
}  // namespace

Clip::Clip(Frames frames) : frames_(frames ? std::move(frames) : std::make_shared<const std::vector<ClipFrame>>()) {}

const ClipFrame& Clip::frame() const {
  if (frames_->empty()) return kEmptyFrame;
  return (*frames_)[static_cast<std::size_t>(current_ - 1)];
}

void Clip::show_frame(int frame) {
  int clamped = std::clamp(frame, 1, std::max(1, total_frames()));
  playing_ = false;
  if (clamped != current_) {
    const ClipFrame& before = this->frame();
    current_ = clamped;
    changed_from(before);
  }
}

// Held frames repeat a picture; only a new picture needs a repaint, and only
// of the boxes of the pictures before and after (a glow, a growing spark).
void Clip::changed_from(const ClipFrame& before) {
  if (frame() == before) return;
  std::optional<Rect> box = bounds_of(before);
  if (const std::optional<Rect> now = bounds_of(frame())) box = box ? box->united(*now) : now;
  if (box) mark_changed_within(*box);
}

void Clip::play_from(int frame) {
  show_frame(frame);
  play();
}

void Clip::play() {
  if (total_frames() <= 1 || playing_) return;
  playing_ = true;
  mark_changed_in_place();  // the stage keeps frames coming while a clip plays
}

void Clip::stop() { playing_ = false; }

void Clip::set_looping(bool looping) {
  looping_ = looping;
  idle_known_at_ = 0;
}

void Clip::set_loop_start(int frame) {
  loop_start_ = std::clamp(frame, 1, std::max(1, total_frames()));
  idle_known_at_ = 0;
}

int Clip::step_after(int frame) const {
  if (frame < total_frames()) return frame + 1;
  return looping_ ? loop_start_ : 0;
}

void Clip::advance_frame() {
  if (!playing_) return;
  const ClipFrame& before = frame();
  const int next = step_after(current_);
  if (next == 0) {
    playing_ = false;
    return;
  }
  current_ = next;
  changed_from(before);
  if (on_frame_shown_) {
    auto callback = on_frame_shown_;  // may replace itself or drop the clip
    callback(current_);
  }
}

int Clip::idle_frames() const {
  if (!playing_) return kAllFramesIdle;
  if (on_frame_shown_) return 0;
  if (idle_known_at_ != current_) {
    idle_known_ = steps_to_new_picture();
    idle_known_at_ = current_;
  }
  return idle_known_;
}

int Clip::steps_to_new_picture() const {
  int at = current_;
  // Past a whole round every picture ahead is one already seen.
  for (int steps = 0; steps <= total_frames(); ++steps) {
    at = step_after(at);
    if (at == 0) return kAllFramesIdle;  // the step that stops shows nothing new
    if (!((*frames_)[static_cast<std::size_t>(at - 1)] == frame())) return steps;
  }
  return kAllFramesIdle;
}

void Clip::skip_frames(int count) {
  if (!playing_ || count <= 0) return;
  const ClipFrame& before = frame();
  const int total = total_frames();
  if (count > total - current_ && !looping_) {
    current_ = total;
    playing_ = false;
  } else if (count <= total - current_) {
    current_ += count;
  } else {
    const int round = total - loop_start_ + 1;
    current_ = loop_start_ + (count - (total - current_) - 1) % round;
  }
  changed_from(before);  // nothing, unless asked for more than idle_frames()
}

std::optional<Rect> Clip::content_bounds() const { return bounds_of(frame()); }

}  // namespace velmora::platform
