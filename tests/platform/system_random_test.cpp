/*
 * Tests SystemRandom by its statistics, as the drawn values are not known beforehand: range and
 * evenness, difference between two sources, and reach of random_index. Most failure messages carry
 * the seed.
 */
#include "platform/random/system_random.h"

#include <gtest/gtest.h>

#include <array>

namespace velmora::platform {
namespace {

TEST(SystemRandomTest, DrawsAreUniformInTheHalfOpenUnitInterval) {
  SystemRandom random;
  std::array<int, 10> buckets{};
  const int n = 100000;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    double r = random.draw();
    ASSERT_GE(r, 0.0) << "seed " << random.seed();
    ASSERT_LT(r, 1.0) << "seed " << random.seed();
    sum += r;
    // The range checks above keep this index within 0 to 9.
    ++buckets[static_cast<std::size_t>(r * 10)];
  }
  // Bounds many standard deviations wide: a failure means a broken source.
  EXPECT_NEAR(sum / n, 0.5, 0.01) << "seed " << random.seed();
  // Each bucket expects 10000 draws with a standard deviation of about 95, so 800 is more than
  // eight of them.
  for (int count : buckets) EXPECT_NEAR(count, n / 10, 800) << "seed " << random.seed();
}

TEST(SystemRandomTest, TwoSourcesDoNotRepeatEachOther) {
  SystemRandom a, b;
  int same = 0;
  for (int i = 0; i < 20; ++i) same += a.draw() == b.draw();
  EXPECT_LT(same, 20) << "seeds " << a.seed() << " " << b.seed();
  EXPECT_NE(a.seed(), b.seed());
}

TEST(SystemRandomTest, RandomIndexCoversTheWholeList) {
  SystemRandom random;
  std::array<bool, 7> seen{};
  for (int i = 0; i < 2000; ++i) {
    int k = escoba::random_index(random, 7);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 7);
    seen[static_cast<std::size_t>(k)] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s) << "seed " << random.seed();
}

}  // namespace
}  // namespace velmora::platform
