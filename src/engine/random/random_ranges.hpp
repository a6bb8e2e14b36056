#pragma once
// Numbers from the generator mapped to ranges by our own arithmetic. The standard
// library's distributions are free to use other algorithms in every standard
// library (libc++ and libstdc++ give different numbers for one seed), and the
// same seed must give the same game on the desktop and in the browser.

#include <cstdint>
#include <random>

namespace crumb {

// 0..1, both ends included, from the generator's top 24 bits (a float's precision).
inline float random_unit(std::mt19937& g) {
    return static_cast<float>(g() >> 8) / 16777215.0f;
}

// 0..1, both ends included, with a double's 53 bits.
inline double random_unit_double(std::mt19937& g) {
    const std::uint64_t high = g() >> 5, low = g() >> 6;  // 27 + 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740991.0;
}

// min..max-1 with every value equally likely: draws past the last whole multiple
// of the span are drawn again. max <= min gives min.
inline int random_below(std::mt19937& g, int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - static_cast<std::int64_t>(min));
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;  // a multiple of span
    std::uint32_t x;
    do x = static_cast<std::uint32_t>(g());
    while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + x % span);
}

}  // namespace crumb
