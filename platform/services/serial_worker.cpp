/*
 * Callers and the worker's thread meet at a queue guarded by a mutex, and a condition variable
 * wakes the thread when there is work or it must stop.
 */
#include "platform/services/serial_worker.h"

namespace velmora::platform {

SerialWorker::SerialWorker() : thread_([this] { work(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_one();
  thread_.join();
}

void SerialWorker::run(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void SerialWorker::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs with the mutex released, so a slow task does not block callers of run, and a task may
    // queue another.
    task();
  }
}

}  // namespace velmora::platform
