#include "server/game/net/heartbeat_wheel.h"

#include <algorithm>

namespace velmora::server::game {

HeartbeatWheel::HeartbeatWheel(boost::asio::any_io_executor ex, std::chrono::milliseconds tick)
    : timer_(ex), slots_(kSlots), tick_(std::clamp(tick, std::chrono::milliseconds(1), kLongestTick)) {}

void HeartbeatWheel::add(Member& m, std::chrono::milliseconds after) {
  remove(m);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
  const std::uint64_t due = std::max<std::uint64_t>(done_ + 1, (elapsed + after + tick_ - std::chrono::milliseconds(1)) / tick_);
  m.due_ = due;
  m.slot_ = due % kSlots;
  m.index_ = slots_[m.slot_].size();
  slots_[m.slot_].push_back(&m);
  ++members_;
  arm();
}

void HeartbeatWheel::remove(Member& m) {
  if (m.slot_ == Member::kOff) return;
  auto& slot = slots_[m.slot_];
  slot[m.index_] = slot.back();
  slot[m.index_]->index_ = m.index_;
  slot.pop_back();
  // A crowd that left does not keep its slots' arrays.
  if (slot.empty()) std::vector<Member*>().swap(slot);
  m.slot_ = Member::kOff;
  --members_;
}

void HeartbeatWheel::arm() {
  if (armed_ || members_ == 0) return;
  armed_ = true;
  timer_.expires_at(start_ + tick_ * (done_ + 1));
  timer_.async_wait([this](boost::system::error_code ec) {
    armed_ = false;
    if (!ec) turn();
  });
}

// Every tick that has come since the last turn beats, in order, so a late
// wake-up catches up rather than skipping anyone.
void HeartbeatWheel::turn() {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
  const std::uint64_t now = elapsed / tick_;
  const std::uint64_t last = std::min(now, done_ + kSlots);
  while (done_ < last) beat_slot(++done_);
  done_ = std::max(done_, now);
  arm();
}

void HeartbeatWheel::beat_slot(std::uint64_t tick) {
  auto& slot = slots_[tick % kSlots];
  for (std::size_t i = 0; i < slot.size();) {
    Member* m = slot[i];
    if (m->due_ > tick) {
      ++i;
      continue;
    }
    remove(*m);  // slot[i] is now another member, or the end
    m->on_beat();
  }
}

}  // namespace velmora::server::game
