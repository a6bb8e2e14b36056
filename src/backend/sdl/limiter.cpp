#include "backend/sdl/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace crumb::sdl {

Limiter::Limiter(int rate, int channels)
    : m_channels(std::clamp(channels, 1, kMaxChannels)),
      // Down within the look-ahead, so a peak meets the gain it needs.
      m_attack(1.0f - std::exp(-5.0f / static_cast<float>(kLookahead))),
      // Back up by 63 % in 80 ms: slow enough not to pump under a beat.
      m_release(1.0f - std::exp(-1.0f / (0.08f * static_cast<float>(std::max(rate, 1000))))) {}

void Limiter::process(std::span<std::int16_t> samples) {
    constexpr float kFull = 32768.0f;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(m_channels);
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples.data() + f * static_cast<std::size_t>(m_channels);
        // The frame coming in goes into the delay line; the one leaving it is written out.
        auto& slot = m_delay[static_cast<std::size_t>(m_at)];
        std::array<float, kMaxChannels> out{};
        float in_peak = 0;
        for (int c = 0; c < m_channels; ++c) {
            out[static_cast<std::size_t>(c)] = slot[static_cast<std::size_t>(c)];
            const float x = static_cast<float>(frame[c]) / kFull;
            slot[static_cast<std::size_t>(c)] = x;
            in_peak = std::max(in_peak, std::fabs(x));
        }
        m_peaks[static_cast<std::size_t>(m_at)] = in_peak;
        m_at = (m_at + 1) % kLookahead;
        // The loudest frame within the look-ahead sets the gain it may have now.
        const float peak = *std::max_element(m_peaks.begin(), m_peaks.end());
        const float wanted = peak * kMakeup > kCeiling ? kCeiling / peak : kMakeup;
        m_gain += (wanted - m_gain) * (wanted < m_gain ? m_attack : m_release);
        for (int c = 0; c < m_channels; ++c) {
            const float y =
                std::clamp(out[static_cast<std::size_t>(c)] * m_gain, -kCeiling, kCeiling);
            frame[c] = static_cast<std::int16_t>(std::lround(y * kFull));
        }
    }
}

}  // namespace crumb::sdl
