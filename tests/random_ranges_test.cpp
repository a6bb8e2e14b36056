// The engine's own mapping of the generator to ranges: every value of a range
// reachable, none outside it, and the same numbers for a seed on every platform.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "engine/random/random_ranges.hpp"

namespace crumb {
namespace {

TEST(RandomRangesTest, RangesHoldTheirEndsAndEveryValue) {
    std::mt19937 g(11);
    int seen[7] = {};
    for (int i = 0; i < 7000; ++i) {
        const int v = random_below(g, -3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        ++seen[v + 3];
    }
    for (int n : seen) EXPECT_GT(n, 800);
    EXPECT_EQ(random_below(g, 5, 5), 5);
    EXPECT_EQ(random_below(g, 5, 2), 5);
    const int wide =
        random_below(g, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    for (int i = 0; i < 1000; ++i) {
        const float u = random_unit(g);
        ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
    }
    // The numbers themselves are part of every platform's game: a seed's first
    // draws stay what they are.
    std::mt19937 fixed(5);
    std::string drawn;
    for (int i = 0; i < 6; ++i) drawn += std::to_string(random_below(fixed, 0, 10)) + " ";
    EXPECT_EQ(drawn, "1 4 7 5 6 0 ");
}

}  // namespace
}  // namespace crumb
