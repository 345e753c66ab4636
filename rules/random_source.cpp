#include "rules/random_source.h"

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

int random_index(random_source& src, int n) {
  if (n <= 0) {
    std::fprintf(stderr, "random_index: empty list\n");
    std::abort();
  }
  const int i = static_cast<int>(std::floor(src.draw() * n));
  if (i < 0) return 0;
  return i >= n ? n - 1 : i;
}

}  // namespace escoba
