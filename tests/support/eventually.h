#pragma once
// A bounded wait for an outcome: asks `done` every 10 ms until it holds or
// `limit` passes. The test then checks the outcome, never the time taken.

#include <chrono>
#include <functional>
#include <thread>

namespace velmora::testing {

inline bool eventually(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace velmora::testing
