#pragma once
// Source of uniform draws in [0, 1). Every random decision of the rules and
// the computer players takes a fresh draw from one of these, so tests can
// script each draw and the simulator can replay a game from its seed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace escoba {

class random_source {
 public:
  virtual ~random_source() = default;
  // A uniform draw in [0, 1).
  virtual double draw() = 0;
};

// Fast seeded source for simulations and for the app.
class seeded_random final : public random_source {
 public:
  explicit seeded_random(std::uint64_t seed) : gen_(seed) {}
  double draw() override {
    // 53 random bits give every double in [0, 1) on a regular grid.
    return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
  }

 private:
  std::mt19937_64 gen_;
};

// Hands out a fixed list of draws in order; running out means the code under
// test drew more often than the test expects, so it aborts with a message.
class scripted_random final : public random_source {
 public:
  explicit scripted_random(std::vector<double> draws) : draws_(std::move(draws)) {}
  double draw() override;
  std::size_t used() const { return next_; }
  std::size_t remaining() const { return draws_.size() - next_; }

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};

// A seed written as digits only, 0 to 2^64 - 1; nothing for any other text
// (a leading minus would otherwise wrap round to a huge seed).
std::optional<std::uint64_t> seed_from_text(std::string_view text);

// The element of a list of n chosen by a draw: floor(r * n), kept below n.
int random_index(random_source& src, int n);

}  // namespace escoba
