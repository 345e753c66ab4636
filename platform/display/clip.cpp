#include "platform/display/clip.h"

#include <algorithm>

namespace velmora::platform {

namespace {
const ClipFrame kEmptyFrame{};
}

Clip::Clip(Frames frames) : frames_(frames ? std::move(frames) : std::make_shared<const std::vector<ClipFrame>>()) {}

const ClipFrame& Clip::frame() const {
  if (frames_->empty()) return kEmptyFrame;
  return (*frames_)[static_cast<std::size_t>(current_ - 1)];
}

void Clip::show_frame(int frame) {
  int clamped = std::clamp(frame, 1, std::max(1, total_frames()));
  playing_ = false;
  if (clamped != current_) {
    current_ = clamped;
    mark_changed();
  }
}

void Clip::play_from(int frame) {
  show_frame(frame);
  play();
}

void Clip::play() {
  if (total_frames() <= 1 || playing_) return;
  playing_ = true;
  mark_changed();  // the stage keeps frames coming while a clip plays
}

void Clip::stop() { playing_ = false; }

void Clip::advance_frame() {
  if (!playing_) return;
  const ClipFrame& before = frame();
  if (current_ >= total_frames()) {
    if (!looping_) {
      playing_ = false;
      return;
    }
    current_ = 1;
  } else {
    ++current_;
  }
  // Held frames repeat a picture; only a new picture needs a repaint.
  if (!(frame() == before)) mark_changed();
  if (on_frame_shown_) {
    auto callback = on_frame_shown_;  // may replace itself or drop the clip
    callback(current_);
  }
}

std::optional<Rect> Clip::content_bounds() const {
  const ClipFrame& f = frame();
  if (f.layers.empty()) return std::nullopt;
  Rect box = f.layers.front().rect;
  for (const auto& layer : f.layers) box = box.united(layer.rect);
  return box;
}

}  // namespace velmora::platform
