#pragma once
// A frame callback that removes itself when this handle goes away. The loop
// must outlive the handle.
#include <functional>

#include "platform/loop/event_loop.h"

namespace velmora::platform {

class FrameSubscription {
 public:
  FrameSubscription() = default;
  FrameSubscription(EventLoop& loop, std::function<void()> callback);
  ~FrameSubscription();
  FrameSubscription(FrameSubscription&& other) noexcept;
  FrameSubscription& operator=(FrameSubscription&& other) noexcept;
  FrameSubscription(const FrameSubscription&) = delete;
  FrameSubscription& operator=(const FrameSubscription&) = delete;

  void cancel();
  bool active() const { return loop_ != nullptr; }

 private:
  EventLoop* loop_ = nullptr;
  FrameCallbackId id_ = 0;
};

}  // namespace velmora::platform
