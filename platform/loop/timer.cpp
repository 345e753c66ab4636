/*
 * Keeps the timer's state in a shared core and asks the loop for ticks stamped with the core's
 * generation. Stopping searches no queue: it changes the generation, so the tick already queued no
 * longer matches.
 */
#include "platform/loop/timer.h"

#include <algorithm>

#include "platform/loop/event_loop.h"
#include "platform/loop/timer_core.h"

namespace velmora::platform {

Timer::Timer(EventLoop& loop, TimeMs interval_ms) : core_(std::make_shared<detail::TimerCore>()) {
  core_->loop = &loop;
  // A repeating tick with interval 0 would stay due at the same instant, so 1 ms is the least.
  core_->interval = std::max<TimeMs>(1, interval_ms);
}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (core_->running) return;
  core_->running = true;
  ++core_->generation;
  core_->loop->schedule_tick(core_, core_->loop->now() + core_->interval, core_->generation);
}

void Timer::stop() {
  if (!core_->running) return;
  core_->running = false;
  ++core_->generation;
}

void Timer::reset() {
  stop();
  core_->count = 0;
}

bool Timer::running() const { return core_->running; }
int Timer::current_count() const { return core_->count; }
TimeMs Timer::interval() const { return core_->interval; }

void Timer::set_interval(TimeMs interval_ms) {
  core_->interval = std::max<TimeMs>(1, interval_ms);
  // The queued tick still has the old due time, so it is voided and a new one scheduled. Changing
  // 1000 ms to 500 after 900 ms gives the next tick 500 ms from now, not 100.
  if (core_->running) {
    stop();
    start();
  }
}

Timer::HandlerId Timer::attach(std::function<void()> handler) {
  // Ids count up from 1 and are not reused, so a stale id cannot remove a later handler.
  HandlerId id = core_->next_handler_id++;
  core_->handlers.push_back({id, std::move(handler)});
  return id;
}

void Timer::detach(HandlerId id) {
  std::erase_if(core_->handlers, [id](const detail::TimerCore::Handler& h) { return h.id == id; });
}

void Timer::detach_all() { core_->handlers.clear(); }
bool Timer::has_handlers() const { return !core_->handlers.empty(); }

}  // namespace velmora::platform
