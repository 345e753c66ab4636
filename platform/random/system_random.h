#pragma once
// The app's source of uniform draws in [0, 1): a 64-bit Mersenne Twister
// seeded from the operating system's entropy, so no two runs deal alike.
#include <cstdint>
#include <random>

#include "rules/random_source.h"

namespace velmora::platform {

class SystemRandom final : public escoba::random_source {
 public:
  SystemRandom();
  double draw() override;
  // The seed in use, for logs that let a game be replayed.
  std::uint64_t seed() const { return seed_; }

 private:
  std::uint64_t seed_;
  std::mt19937_64 gen_;
};

}  // namespace velmora::platform
