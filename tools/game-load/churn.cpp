/*
 * Tells one eligible player to leave on each timer tick, going round the list in turn; the pending
 * wait holds a shared_ptr, so the object must already be owned by one when start() runs.
 */
#include "tools/game-load/churn.h"

namespace velmora::load {

Churn::Churn(boost::asio::io_context& io, std::vector<std::shared_ptr<LoadPlayer>> players, double leaves_per_second)
    : timer_(io),
      players_(std::move(players)),
      gap_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(1.0 / leaves_per_second))) {}

void Churn::start() {
  next_at_ = std::chrono::steady_clock::now() + gap_;
  arm();
}

void Churn::stop() { timer_.cancel(); }

void Churn::arm() {
  timer_.expires_at(next_at_);
  timer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
    if (ec) return;
    self->pick();
    // Steps from the previous due time, not from now, so delays don't add up: 4 leaves a second
    // stay on a 250 ms grid.
    self->next_at_ += self->gap_;
    self->arm();
  });
}

// The next player in turn that is in a game; none this time if nobody is.
void Churn::pick() {
  for (std::size_t tried = 0; tried < players_.size(); ++tried) {
    auto& p = players_[next_];
    next_ = (next_ + 1) % players_.size();
    if (p->may_leave()) return p->leave();
  }
}

}  // namespace velmora::load
