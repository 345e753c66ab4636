#pragma once
// Synthesizes the sound library on a worker thread, in a given order, so the
// app draws its first frame without waiting for it. take() hands one sound's
// WAV bytes over, waiting only when that sound is not ready yet.
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace velmora::platform {

class BackgroundSynthesis {
 public:
  using Wav = std::vector<std::uint8_t>;

  explicit BackgroundSynthesis(std::vector<std::string_view> order);
  ~BackgroundSynthesis();
  BackgroundSynthesis(const BackgroundSynthesis&) = delete;
  BackgroundSynthesis& operator=(const BackgroundSynthesis&) = delete;

  // The sound's bytes, once; empty for a name not in the order or taken before.
  Wav take(std::string_view name);
  // Waits for the whole library and returns how long the worker took.
  double total_ms();

 private:
  std::map<std::string, std::future<Wav>, std::less<>> pending_;
  std::vector<std::promise<Wav>> promises_;
  std::promise<double> total_;
  std::shared_future<double> total_future_;
  std::thread worker_;
};

}  // namespace velmora::platform
