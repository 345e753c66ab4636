/*
 * Serves scripted draws, parses seeds and turns a draw into a list index, aborting when the script
 * runs out or the list is empty.
 */
#include "rules/random_source.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace escoba {

double scripted_random::draw() {
  if (next_ >= draws_.size()) {
    std::fprintf(stderr, "scripted_random: draw %zu requested, only %zu scripted\n",
                 next_ + 1, draws_.size());
    std::abort();
  }
  return draws_[next_++];
}

std::optional<std::uint64_t> seed_from_text(std::string_view text) {
  std::uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  // Parsing stops at the first character that is not a digit, so "12a" reads 12 but is refused
  // because ptr falls short of the end.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return seed;
}

int random_index(random_source& src, int n) {
  if (n <= 0) {
    std::fprintf(stderr, "random_index: empty list\n");
    std::abort();
  }
  // A draw of 0.5 over 5 elements gives 2.5, hence index 2.
  const int i = static_cast<int>(std::floor(src.draw() * n));
  if (i < 0) return 0;
  return i >= n ? n - 1 : i;
}

}  // namespace escoba
