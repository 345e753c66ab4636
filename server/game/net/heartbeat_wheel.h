#pragma once
// One timer for the heartbeats of every connection on an io thread: a wheel
// of slots, one per tick, turned by a single steady timer while anyone is on it. A connection puts
// itself on the wheel for its next beat and is called once that tick has
// come; it takes itself off when it ends. Tens of thousands of idle players
// cost one timer wake a tick instead of one timer each.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

namespace velmora::server::game {

class HeartbeatWheel {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kLongestTick{100};
  static constexpr std::size_t kSlots = 128;

  class Member {
   public:
    virtual void on_beat() = 0;

   protected:
    ~Member() = default;

   private:
    friend class HeartbeatWheel;
    static constexpr std::size_t kOff = static_cast<std::size_t>(-1);
    std::size_t slot_ = kOff;
    std::size_t index_ = 0;
    std::uint64_t due_ = 0;
  };

  // `tick`: 100 ms, or the heartbeat interval when that is shorter.
  HeartbeatWheel(boost::asio::any_io_executor ex, std::chrono::milliseconds tick);
  // Calls `m` once, `after` from now (rounded up to the next tick); a
  // member already on the wheel is moved.
  void add(Member& m, std::chrono::milliseconds after);
  void remove(Member& m);
  std::size_t size() const { return members_; }

 private:
  void arm();
  void turn();
  void beat_slot(std::uint64_t tick);

  boost::asio::steady_timer timer_;
  std::vector<std::vector<Member*>> slots_;
  Clock::time_point start_ = Clock::now();
  const std::chrono::milliseconds tick_;
  std::uint64_t done_ = 0;  // every tick up to this one has beaten
  std::size_t members_ = 0;
  bool armed_ = false;
};

}  // namespace velmora::server::game
