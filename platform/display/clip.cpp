#include "platform/display/clip.h"

#include <algorithm>

namespace velmora::platform {

namespace {
const ClipFrame kEmptyFrame{};

// Two pictures laid in the same boxes: changing one for the other changes nothing outside them.
bool same_places(const ClipFrame& a, const ClipFrame& b) {
  return std::equal(a.layers.begin(), a.layers.end(), b.layers.begin(), b.layers.end(),
                    [](const ArtLayer& x, const ArtLayer& y) {
                      return x.rect.x == y.rect.x && x.rect.y == y.rect.y && x.rect.width == y.rect.width &&
                             x.rect.height == y.rect.height;
                    });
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

// Held frames repeat a picture; only a new picture needs a repaint, and one
// in the same places only of the clip's own box.
void Clip::changed_from(const ClipFrame& before) {
  if (frame() == before) return;
  if (same_places(frame(), before))
    mark_changed_in_place();
  else
    mark_changed();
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
  changed_from(before);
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
