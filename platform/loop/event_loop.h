#pragma once
// The single event loop of the app. It delivers, one at a time and in time
// order: timer ticks, displayed frames (frame callbacks, then frame listeners)
// and tasks posted from any thread. Input arrives through the backend that
// waits on the loop's behalf (see RealEventLoop) or straight from tests.
// Two clocks: RealEventLoop (wall clock, sleeps) and VirtualEventLoop
// (advanced by hand). Ticks and frames due at the same ms run timers first,
// then the frame. A loop set to skip idle frames (see LoopSettings) does not
// run frames that would show nothing new; their listeners get them in one go
// before the next frame, tick, posted task or input, so nothing can tell.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/loop/frame_listener.h"
#include "platform/loop/loop_settings.h"
#include "platform/loop/time_ms.h"

namespace velmora::platform {

namespace detail {
struct TimerCore;
}

using FrameCallbackId = std::uint64_t;

class EventLoop {
 public:
  explicit EventLoop(LoopSettings settings);
  virtual ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Ms since the loop began, on this loop's clock.
  virtual TimeMs now() const = 0;
  int frames_per_second() const { return settings_.frames_per_second; }
  // Displayed frames so far.
  std::uint64_t frame_count() const { return frame_count_; }

  // Thread-safe: runs the task on the loop thread, after the tasks posted before it.
  void post(std::function<void()> task);

  // A callback on every displayed frame until removed; while any is registered
  // the loop shows frames. Safe to call from inside a frame callback.
  FrameCallbackId add_frame_callback(std::function<void()> callback);
  void remove_frame_callback(FrameCallbackId id);
  std::size_t frame_callback_count() const;

  void add_frame_listener(FrameListener& listener);
  void remove_frame_listener(FrameListener& listener);

  // Hands the listeners the idle frames skipped up to now. The window calls it
  // before it delivers input, so input finds what every frame would have left.
  void catch_up_skipped_frames() { catch_up_to(now()); }

  // Used by Timer.
  void schedule_tick(const std::shared_ptr<detail::TimerCore>& core, TimeMs due, std::uint64_t generation);

 protected:
  // Time of the next timer tick or wanted frame, if any.
  std::optional<TimeMs> next_due() const;
  // Runs the earliest tick or frame if it is due at or before `limit`; returns
  // false when nothing was due. Sets the virtual time through on_time_reached.
  bool run_one_due(TimeMs limit);
  // Runs every task posted so far; returns how many ran.
  std::size_t run_posted();
  bool has_posted() const;
  // The loop thread may be asleep: wake it (a task was posted).
  virtual void wake() {}
  // The moment a tick or frame is about to run (the virtual clock moves here).
  virtual void on_time_reached(TimeMs) {}
  bool wants_frame() const;
  TimeMs next_frame_time(TimeMs after) const;
  // When the next frame falls, if frames are wanted. Frames start on the first
  // slot after the moment they became wanted; a late loop skips missed slots.
  std::optional<TimeMs> frame_due() const;
  TimeMs slot_at_or_before(TimeMs time) const;
  // Skipped idle frames on slots up to `time` go to the listeners.
  void catch_up_to(TimeMs time);

 private:
  // The next frame to run: on `time`, after `skipped` idle frames from `first`.
  struct FramePlan {
    TimeMs first;
    TimeMs time;
    int skipped;
  };
  std::optional<FramePlan> plan_frame() const;
  int idle_frames() const;
  TimeMs slots_after(TimeMs slot, TimeMs count) const;
  void hand_over_skipped(int count);
  // Calls every listener still registered when its turn comes.
  void each_listener(const std::function<void(FrameListener&)>& call);
  struct TickEntry {
    TimeMs due;
    std::uint64_t order;
    std::weak_ptr<detail::TimerCore> core;
    std::uint64_t generation;
    bool operator>(const TickEntry& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  struct FrameCallback {
    FrameCallbackId id;
    std::function<void()> callback;
  };
  void run_tick(const TickEntry& entry);
  void run_frame(const FramePlan& plan);
  void drop_stale_ticks() const;

  LoopSettings settings_;
  mutable std::vector<TickEntry> ticks_;  // min-heap on (due, order)
  std::uint64_t tick_order_ = 0;
  std::vector<FrameCallback> frame_callbacks_;
  std::vector<FrameListener*> frame_listeners_;
  FrameCallbackId next_callback_id_ = 1;
  std::uint64_t frame_count_ = 0;
  TimeMs last_frame_time_ = -1;
  mutable bool frames_wanted_ = false;
  mutable TimeMs frames_start_ = 0;
  mutable std::mutex posted_mutex_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace velmora::platform
