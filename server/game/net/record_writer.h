#pragma once
// Writes finished games' records on a thread of its own, so a slow disk never
// holds up the io thread and the moves of every other game. Records wait in
// memory in the order they finished; the destructor writes what is left
// before it returns, so a stopping server loses none.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "server/game/core/zone_observer.h"

namespace velmora::server::game {

class RecordWriter {
 public:
  using Write = std::function<void(const GameRecord&)>;
  explicit RecordWriter(Write write);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  void push(GameRecord record);

 private:
  void run();

  Write write_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<GameRecord> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace velmora::server::game
