/*
 * Ties a frame callback's registration to a handle: a non-null loop_ means this handle must remove
 * id_, and a move passes that duty on by clearing the source.
 */
#include "platform/loop/frame_subscription.h"

#include <utility>

namespace velmora::platform {

FrameSubscription::FrameSubscription(EventLoop& loop, std::function<void()> callback)
    : loop_(&loop), id_(loop.add_frame_callback(std::move(callback))) {}

FrameSubscription::~FrameSubscription() { cancel(); }

FrameSubscription::FrameSubscription(FrameSubscription&& other) noexcept
    : loop_(std::exchange(other.loop_, nullptr)), id_(other.id_) {}

FrameSubscription& FrameSubscription::operator=(FrameSubscription&& other) noexcept {
  if (this != &other) {
    // Drops the callback held so far, which would otherwise stay registered with no handle.
    cancel();
    loop_ = std::exchange(other.loop_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void FrameSubscription::cancel() {
  if (loop_) loop_->remove_frame_callback(id_);
  loop_ = nullptr;
}

}  // namespace velmora::platform
