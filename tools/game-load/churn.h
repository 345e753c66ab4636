#pragma once
// Churn on one load thread: at a steady rate, the next of its players that
// may leave is told to (see LoadPlayer::leave). Runs on the thread's io.

#include <chrono>
#include <memory>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "tools/game-load/load_player.h"

namespace velmora::load {

class Churn : public std::enable_shared_from_this<Churn> {
 public:
  Churn(boost::asio::io_context& io, std::vector<std::shared_ptr<LoadPlayer>> players, double leaves_per_second);
  void start();
  void stop();

 private:
  void arm();
  void pick();

  boost::asio::steady_timer timer_;
  std::vector<std::shared_ptr<LoadPlayer>> players_;
  std::chrono::steady_clock::duration gap_;
  std::chrono::steady_clock::time_point next_at_;
  std::size_t next_ = 0;
};

}  // namespace velmora::load
