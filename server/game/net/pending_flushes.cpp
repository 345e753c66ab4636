#include "server/game/net/pending_flushes.h"

#include <boost/asio/post.hpp>

namespace velmora::server::game {

void PendingFlushes::add(Writer& w) {
  writers_.push_back(&w);
  if (posted_) return;
  posted_ = true;
  boost::asio::post(ex_, [this] {
    posted_ = false;
    run();
  });
}

void PendingFlushes::run() {
  // Writers added while these write wait for the next run.
  running_.swap(writers_);
  for (Writer* w : running_) w->flush_now();
  running_.clear();
}

}  // namespace velmora::server::game
