#pragma once
// Draws for the server's shuffles from the operating system's cryptographic
// generator (through OpenSSL), so no player can predict a deal from the deals
// already revealed, as could be done with a seeded generator.

#include <array>
#include <cstdint>

#include "rules/random_source.h"

namespace velmora::server::game {

class SecureRandom final : public escoba::random_source {
 public:
  double draw() override;

 private:
  void refill();
  std::array<std::uint64_t, 64> pool_{};
  std::size_t next_ = pool_.size();
};

}  // namespace velmora::server::game
