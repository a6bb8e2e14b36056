#pragma once
// The last stage of the sound mix. The channels are mixed with headroom (the
// mixer's master volume at kHeadroom), so that sounds playing together rarely add
// up past full scale, where the mixer would clip them; the limiter then brings
// the mix back to its loudness (kMakeup) and holds every peak under kCeiling, with
// a short look-ahead so the gain is already down when a peak arrives.

#include <array>
#include <cstdint>
#include <span>

namespace crumb::sdl {

class Limiter {
public:
    static constexpr float kHeadroom = 0.45f;  // about -7 dB
    static constexpr float kMakeup = 2.25f;    // the plain sum's loudness again
    static constexpr float kCeiling = 0.89f;   // of full scale, about -1 dB
    static constexpr int kLookahead = 96;      // frames, about 2 ms at 44.1 kHz
    static constexpr int kMaxChannels = 2;

    explicit Limiter(int rate = 44100, int channels = 2);
    // Interleaved signed 16-bit samples, in place.
    void process(std::span<std::int16_t> samples);
    float gain() const { return m_gain; }

private:
    int m_channels;
    float m_attack;   // per frame, down to what the look-ahead allows
    float m_release;  // per frame, back towards the makeup gain
    float m_gain = kMakeup;
    // The delay line of the look-ahead, one frame per slot.
    std::array<std::array<float, kMaxChannels>, kLookahead> m_delay{};
    std::array<float, kLookahead> m_peaks{};
    int m_at = 0;
};

}  // namespace crumb::sdl
