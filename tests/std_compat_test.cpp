// The browser build's own floating-point to_chars/from_chars must write and read
// numbers exactly as the standard library does on the desktop: log lines, saves
// and scenario outputs are compared byte for byte between the two.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/random/random_ranges.hpp"
#include "platform/std_compat.hpp"

namespace crumb {
namespace {

// The expected text. Mode 0 is the shortest form that reads back as the same double, mode 1 the
// same in fixed notation, and any other mode fixed with three decimals: 2.0 / 3 in mode 2 gives
// 0.667.
std::string std_text(double v, int mode) {
    // Room for the longest text asked for: the largest double with three decimals takes 309 + 1 +
    // 3 = 313 characters, and 5e-324 in fixed notation 326.
    char buf[400];
    std::to_chars_result r =
        mode == 0   ? std::to_chars(buf, buf + sizeof buf, v)
        : mode == 1 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                    : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    return std::string(buf, r.ptr);
}

// Takes the same mode numbers as std_text, so that equal arguments ask both for the same format.
std::string fallback_text(double v, int mode) {
    char buf[400];
    std::to_chars_result r =
        mode == 0 ? compat::fallback::to_chars(buf, buf + sizeof buf, v)
        : mode == 1
            ? compat::fallback::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
            : compat::fallback::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    return std::string(buf, r.ptr);
}

TEST(StdCompatTest, NumbersAreWrittenAsTheStandardLibraryWritesThem) {
    // Some values sit where the shortest form changes notation: 100000 is written 1e+05, being
    // shorter, while 100001 stays in fixed notation. -0.0 must keep its sign.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -2.5,
                             0.1,
                             1.0 / 3,
                             2.0 / 3,
                             100000,
                             1e5 + 1,
                             123456.7,
                             1e16,
                             1e17,
                             1e21,
                             1.5e22,
                             1e-5,
                             1.25e-7,
                             0.001,
                             -0.0625,
                             3.14159,
                             1e300,
                             5e-324,
                             1e15,
                             0.5e-3,
                             42,
                             1234.5678,
                             1.2345678901234567e20,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::infinity()};
    for (double v : values)
        for (int mode : {0, 1, 2}) {
            if (mode == 1 && std::abs(v) > 1e30) continue;  // hundreds of digits; not used
            EXPECT_EQ(fallback_text(v, mode), std_text(v, mode)) << v << " mode " << mode;
        }
    // Every float a tween or a seconds count could hold, spread over their range.
    std::mt19937 g(3);
    for (int i = 0; i < 2000; ++i) {
        // Subtracting 0.5 gives both signs, and the random power of ten spreads the sizes.
        const double v = (random_unit_double(g) - 0.5) * std::pow(10.0, random_below(g, -8, 9));
        EXPECT_EQ(fallback_text(v, 0), std_text(v, 0)) << v;
        // The float is widened back to double for the call, so this covers values such as 0.1f,
        // which is not the double 0.1.
        EXPECT_EQ(fallback_text(static_cast<float>(v), 2), std_text(static_cast<float>(v), 2)) << v;
    }
    // 1234.5 needs six characters; with room for three the call must report the error rather than
    // write on.
    char small[3];
    EXPECT_EQ(compat::fallback::to_chars(small, small + sizeof small, 1234.5).ec,
              std::errc::value_too_large);
}

TEST(StdCompatTest, NumbersAreReadAsTheStandardLibraryReadsThem) {
    // Beside plain numbers, texts that end early or must be refused: 12ab reads as 12 and stops at
    // the a, 1e reads as 1 and 0x10 as 0, while +1 and a leading space are errors.
    const char* texts[] = {"0",
                           "2.5",
                           "-1.25",
                           "1e3",
                           "1e-3",
                           ".5",
                           "5.",
                           "1e400",
                           "1e",
                           "12ab",
                           "",
                           "-",
                           "+1",
                           " 1",
                           "0x10",
                           "inf",
                           "-nan",
                           "abc",
                           "3.14159265358979",
                           "1e-400",
                           "0.1000000000000000055511151231257827"};
    for (const std::string text : texts) {
        // No text here reads as -7, so a value written by only one of the two calls on a failure
        // shows up as a difference.
        double a = -7, b = -7;
        auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
        auto rb = compat::fallback::from_chars(text.data(), text.data() + text.size(), b);
        EXPECT_EQ(rb.ec, ra.ec) << '"' << text << '"';
        EXPECT_EQ(rb.ptr - text.data(), ra.ptr - text.data()) << '"' << text << '"';
        // NaN is unequal even to itself, so comparing it would fail with both sides right.
        if (!std::isnan(a)) {
            EXPECT_EQ(b, a) << '"' << text << '"';
        }
        float fa = -7, fb = -7;
        auto rfa = std::from_chars(text.data(), text.data() + text.size(), fa);
        auto rfb = compat::fallback::from_chars(text.data(), text.data() + text.size(), fb);
        EXPECT_EQ(rfb.ec, rfa.ec) << '"' << text << '"';
        if (!std::isnan(fa)) {
            EXPECT_EQ(fb, fa) << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace crumb
