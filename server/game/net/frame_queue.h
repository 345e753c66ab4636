#pragma once
// One connection's frames waiting to be written, counted in frames and in
// bytes. Empty, it holds no memory beyond a small array: an idle player's
// connection costs a few bytes here, not a block of its own.

#include <cstddef>
#include <vector>

#include "server/game/net/connection.h"

namespace velmora::server::game {

class FrameQueue {
 public:
  void push(Frame frame) {
    bytes_ += frame->size();
    frames_.push_back(std::move(frame));
  }
  const Frame& front() const { return frames_[head_]; }
  void pop() {
    bytes_ -= frames_[head_]->size();
    frames_[head_++].reset();
    if (head_ < frames_.size()) return;
    frames_.clear();
    head_ = 0;
    // A client that once fell far behind does not keep its backlog's array.
    if (frames_.capacity() > kKeptFrames) frames_.shrink_to_fit();
  }
  bool empty() const { return head_ == frames_.size(); }
  std::size_t size() const { return frames_.size() - head_; }
  std::size_t bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kKeptFrames = 64;
  std::vector<Frame> frames_;
  std::size_t head_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace velmora::server::game
