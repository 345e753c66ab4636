/*
 * Merges timer ticks from a heap, frames planned on demand and tasks from a locked queue.
 * run_one_due() weighs the earliest live tick against the planned frame and runs at most one of
 * them, while run_posted() empties the queue. The next frame is not stored: plan_frame() works it
 * out from the last frame time and what the listeners report, so their changes count at the next
 * call. The mutex guards posted_ alone; the rest of the state must stay on the loop thread.
 */
#include "platform/loop/event_loop.h"

#include <algorithm>

#include "platform/loop/timer_core.h"

namespace velmora::platform {

EventLoop::EventLoop(LoopSettings settings) : settings_(settings) {
  // The slot sums divide by the rate, so it must be above zero.
  if (settings_.frames_per_second <= 0) settings_.frames_per_second = 60;
}

EventLoop::~EventLoop() = default;

void EventLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
  }
  wake();
}

bool EventLoop::has_posted() const {
  std::lock_guard lock(posted_mutex_);
  return !posted_.empty();
}

std::size_t EventLoop::run_posted() {
  if (!has_posted()) return 0;  // most calls: no task, and no empty batch to make
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(posted_mutex_);
    // Tasks run without the lock, so they may post; what they post waits for the next call.
    batch.swap(posted_);
  }
  catch_up_to(now() - 1);  // as with ticks, a frame on this ms comes after
  for (auto& task : batch) task();
  return batch.size();
}

FrameCallbackId EventLoop::add_frame_callback(std::function<void()> callback) {
  FrameCallbackId id = next_callback_id_++;
  frame_callbacks_.push_back({id, std::move(callback)});
  return id;
}

void EventLoop::remove_frame_callback(FrameCallbackId id) {
  std::erase_if(frame_callbacks_, [id](const FrameCallback& c) { return c.id == id; });
}

std::size_t EventLoop::frame_callback_count() const { return frame_callbacks_.size(); }

void EventLoop::add_frame_listener(FrameListener& listener) {
  if (std::find(frame_listeners_.begin(), frame_listeners_.end(), &listener) == frame_listeners_.end())
    frame_listeners_.push_back(&listener);
}

void EventLoop::remove_frame_listener(FrameListener& listener) {
  std::erase(frame_listeners_, &listener);
}

void EventLoop::schedule_tick(const std::shared_ptr<detail::TimerCore>& core, TimeMs due,
                              std::uint64_t generation) {
  // The growing order number makes ticks due on the same ms run in the order they were scheduled.
  ticks_.push_back({due, tick_order_++, core, generation});
  std::push_heap(ticks_.begin(), ticks_.end(), std::greater<>{});
}

// A tick is stale when its timer is gone, stopped or on another generation. Stale entries deeper
// in the heap stay until they reach the front.
void EventLoop::drop_stale_ticks() const {
  while (!ticks_.empty()) {
    auto core = ticks_.front().core.lock();
    if (core && core->running && core->generation == ticks_.front().generation) return;
    std::pop_heap(ticks_.begin(), ticks_.end(), std::greater<>{});
    ticks_.pop_back();
  }
}

bool EventLoop::wants_frame() const {
  if (!frame_callbacks_.empty()) return true;
  return std::any_of(frame_listeners_.begin(), frame_listeners_.end(),
                     [](const FrameListener* l) { return l->wants_frame(); });
}

TimeMs EventLoop::next_frame_time(TimeMs after) const {
  const TimeMs fps = settings_.frames_per_second;
  // The division may land a slot early, so the loop steps on. At 60 fps, after = 16 starts at n =
  // 0 and stops at n = 2, giving 33.
  TimeMs n = after < 0 ? 0 : after * fps / 1000;
  while (n * 1000 / fps <= after) ++n;
  return n * 1000 / fps;
}

std::optional<TimeMs> EventLoop::frame_due() const {
  std::optional<FramePlan> plan = plan_frame();
  return plan ? std::optional<TimeMs>(plan->time) : std::nullopt;
}

std::optional<EventLoop::FramePlan> EventLoop::plan_frame() const {
  bool wanted = wants_frame();
  // Frames wanted again after a pause count from now, not from the last frame shown long ago.
  if (wanted && !frames_wanted_) frames_start_ = now();
  frames_wanted_ = wanted;
  if (!wanted) return std::nullopt;
  const TimeMs first = next_frame_time(std::max(last_frame_time_, frames_start_));
  const int skipped = idle_frames();
  // A late real loop shows one frame on the latest slot passed, not a burst.
  return FramePlan{first, std::max(slots_after(first, skipped), slot_at_or_before(now())), skipped};
}

int EventLoop::idle_frames() const {
  if (!settings_.skip_idle_frames || !frame_callbacks_.empty()) return 0;
  // A loop that wakes once a minute for nothing costs nothing, and the sums stay small.
  int idle = settings_.frames_per_second * 60;
  // The least idle listener decides, and one that wants no frame counts too.
  for (const FrameListener* l : frame_listeners_) idle = std::min(idle, l->idle_frames());
  return std::max(idle, 0);
}

// Finds the slot's number, then adds to it, so rounding does not pile up: at 60 fps, two slots
// after 16 is slot 3, at 50 ms.
TimeMs EventLoop::slots_after(TimeMs slot, TimeMs count) const {
  const TimeMs fps = settings_.frames_per_second;
  TimeMs n = slot * fps / 1000;
  while (n * 1000 / fps < slot) ++n;
  return (n + count) * 1000 / fps;
}

void EventLoop::catch_up_to(TimeMs time) {
  if (!settings_.skip_idle_frames) return;
  std::optional<FramePlan> plan = plan_frame();
  if (!plan || plan->skipped == 0 || plan->first > time) return;
  // With 60 fps, first = 16, five skipped frames and time = 40, slots 16 and 33 have passed: two
  // frames are handed over and the last frame time becomes 33.
  int passed = 1;
  while (passed < plan->skipped && slots_after(plan->first, passed) <= time) ++passed;
  last_frame_time_ = slots_after(plan->first, passed - 1);
  hand_over_skipped(passed);
}

void EventLoop::hand_over_skipped(int count) {
  each_listener([count](FrameListener& l) { l.skip_frames(count); });
}

void EventLoop::each_listener(const std::function<void(FrameListener&)>& call) {
  std::vector<FrameListener*> listeners = frame_listeners_;  // a call may remove one
  for (FrameListener* l : listeners) {
    if (std::find(frame_listeners_.begin(), frame_listeners_.end(), l) != frame_listeners_.end()) call(*l);
  }
}

// Rounding can put the first guess one slot low: at 60 fps, time 16 gives n = 0, and the first
// loop raises it to slot 1, at 16 ms.
TimeMs EventLoop::slot_at_or_before(TimeMs time) const {
  const TimeMs fps = settings_.frames_per_second;
  if (time <= 0) return 0;
  TimeMs n = time * fps / 1000;
  while ((n + 1) * 1000 / fps <= time) ++n;
  while (n > 0 && n * 1000 / fps > time) --n;
  return n * 1000 / fps;
}

std::optional<TimeMs> EventLoop::next_due() const {
  drop_stale_ticks();
  std::optional<TimeMs> due;
  if (!ticks_.empty()) due = ticks_.front().due;
  if (auto frame = frame_due()) {
    if (!due || *frame < *due) due = frame;
  }
  return due;
}

bool EventLoop::run_one_due(TimeMs limit) {
  drop_stale_ticks();
  std::optional<FramePlan> frame = plan_frame();
  // Needs the stale ticks dropped first, or a dead timer could hold back a frame. A tie goes to
  // the tick.
  bool tick_first = !ticks_.empty() && (!frame || ticks_.front().due <= frame->time);
  if (tick_first) {
    if (ticks_.front().due > limit) return false;
    TickEntry entry = ticks_.front();
    std::pop_heap(ticks_.begin(), ticks_.end(), std::greater<>{});
    ticks_.pop_back();
    on_time_reached(entry.due);
    catch_up_to(entry.due - 1);  // a frame on the tick's own ms runs after it
    run_tick(entry);
    return true;
  }
  if (!frame || frame->time > limit) return false;
  on_time_reached(frame->time);
  run_frame(*frame);
  return true;
}

void EventLoop::run_tick(const TickEntry& entry) {
  std::shared_ptr<detail::TimerCore> core = entry.core.lock();  // keeps it alive through the handlers
  // Checked again because the catch-up just before calls listeners, which may have stopped the
  // timer.
  if (!core || !core->running || core->generation != entry.generation) return;
  ++core->count;
  TimeMs next = entry.due + core->interval;
  // Due at 100 with interval 20, a tick run at 175 is followed by one at 195, not 120.
  if (next < now()) next = now() + core->interval;  // fell far behind: no burst of catch-up ticks
  // Scheduled before the handlers run; if one stops the timer, this entry turns stale and is
  // dropped.
  schedule_tick(core, next, core->generation);
  std::vector<std::uint64_t> ids;
  ids.reserve(core->handlers.size());
  for (const auto& h : core->handlers) ids.push_back(h.id);
  // Looks each id up afresh, since a handler may add or remove others: removed ones are skipped,
  // new ones wait for the next tick.
  for (std::uint64_t id : ids) {
    auto it = std::find_if(core->handlers.begin(), core->handlers.end(),
                           [id](const detail::TimerCore::Handler& h) { return h.id == id; });
    if (it == core->handlers.end()) continue;
    // A copy, so a handler that removes itself does not destroy the function being run.
    std::function<void()> callback = it->callback;
    callback();
  }
}

void EventLoop::run_frame(const FramePlan& plan) {
  ++frame_count_;
  // Set before any callback, so a plan made from inside one starts after this frame.
  last_frame_time_ = plan.time;
  if (plan.skipped > 0) hand_over_skipped(plan.skipped);
  std::vector<FrameCallbackId> ids;
  ids.reserve(frame_callbacks_.size());
  for (const auto& c : frame_callbacks_) ids.push_back(c.id);
  for (FrameCallbackId id : ids) {
    auto it = std::find_if(frame_callbacks_.begin(), frame_callbacks_.end(),
                           [id](const FrameCallback& c) { return c.id == id; });
    if (it == frame_callbacks_.end()) continue;
    std::function<void()> callback = it->callback;
    callback();
  }
  each_listener([](FrameListener& l) { l.on_frame(); });
}

}  // namespace velmora::platform
