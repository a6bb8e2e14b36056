// The mix's last stage: whatever comes in, nothing leaves at full scale, and a
// quiet mix leaves as loud as it would have been without the headroom.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "backend/sdl/limiter.hpp"

namespace {

using crumb::sdl::Limiter;

std::vector<std::int16_t> stereo_sine(double amplitude, double hz, double seconds) {
    std::vector<std::int16_t> out;
    const int frames = static_cast<int>(seconds * 44100);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / 44100.0);
        const auto s = static_cast<std::int16_t>(std::clamp(v, -1.0, 32767.0 / 32768) * 32768);
        out.push_back(s);
        out.push_back(s);
    }
    return out;
}

int peak(const std::vector<std::int16_t>& s, std::size_t from = 0) {
    int p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::abs(int{s[i]}));
    return p;
}

TEST(Limiter, NothingLeavesAtFullScaleWhateverComesIn) {
    const int ceiling = static_cast<int>(Limiter::kCeiling * 32768) + 1;
    struct Case {
        const char* what;
        double amplitude, hz;
    };
    for (const Case& c :
         {Case{"a mix already at full scale", 1.0, 440}, Case{"a low hum at full scale", 1.0, 55},
          Case{"a loud chirp", 0.8, 3000}, Case{"half scale, doubled by the makeup", 0.5, 880}}) {
        Limiter limiter;
        auto s = stereo_sine(c.amplitude, c.hz, 0.5);
        limiter.process(s);
        EXPECT_LE(peak(s), ceiling) << c.what;
    }
    // A click out of silence: the look-ahead has the gain down before it arrives.
    Limiter limiter;
    std::vector<std::int16_t> s(4000, 0);
    s[2000] = s[2001] = 32767;
    limiter.process(s);
    EXPECT_LE(peak(s), ceiling);
    EXPECT_GT(peak(s), ceiling - 600) << "the click is still heard";
}

TEST(Limiter, AQuietMixComesBackAtTheLoudnessItHadWithoutTheHeadroom) {
    // What the mixer hands over at kHeadroom: a sine that was at -20 dB.
    const double before = 0.1;
    Limiter limiter;
    auto s = stereo_sine(before * Limiter::kHeadroom, 440, 1.0);
    limiter.process(s);
    const double after = peak(s, s.size() / 2) / 32768.0;
    EXPECT_NEAR(after, before * Limiter::kHeadroom * Limiter::kMakeup, 0.002);
    EXPECT_NEAR(Limiter::kHeadroom * Limiter::kMakeup, 1.0, 0.05);
}

TEST(Limiter, AfterALoudMomentTheGainComesBackWithinHalfASecond) {
    Limiter limiter;
    auto loud = stereo_sine(1.0, 440, 0.2);
    limiter.process(loud);
    EXPECT_LT(limiter.gain(), 1.0f);
    auto quiet = stereo_sine(0.05, 440, 0.5);
    limiter.process(quiet);
    EXPECT_GT(limiter.gain(), Limiter::kMakeup * 0.97f);
}

}  // namespace
