#include "platform/random/system_random.h"

namespace velmora::platform {

namespace {

std::uint64_t entropy_seed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

SystemRandom::SystemRandom() : seed_(entropy_seed()), gen_(seed_) {}

double SystemRandom::draw() {
  // 53 random bits: every double of the grid in [0, 1), never 1.
  return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

}  // namespace velmora::platform
