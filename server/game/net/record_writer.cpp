/*
 * Hands records from callers to one worker thread through a mutex-guarded queue, which is drained
 * before destruction ends.
 */
#include "server/game/net/record_writer.h"

namespace velmora::server::game {

RecordWriter::RecordWriter(Write write) : write_(std::move(write)), thread_([this] { run(); }) {}

RecordWriter::~RecordWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RecordWriter::push(GameRecord record) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(record));
  }
  wake_.notify_one();
}

void RecordWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Checking the queue as well as the flag means a notify sent while a record was being written
    // is not missed.
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, and everything is written
    GameRecord record = std::move(waiting_.front());
    waiting_.pop_front();
    // Unlocked during the write, so push() never waits for it.
    lock.unlock();
    write_(record);
    lock.lock();
  }
}

}  // namespace velmora::server::game
