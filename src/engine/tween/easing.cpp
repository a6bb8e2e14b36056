// The easing curves: Robert Penner's equations with begin 0, change 1 and
// duration 1, so each maps progress t in 0..1 to a fraction of the way.
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/tween.hpp"

namespace crumb {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

[[gnu::always_inline]] inline float bounce_out(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

[[gnu::always_inline]] inline float bounce_in(float t) {
    return 1 - bounce_out(1 - t);
}

// Elastic: period 0.3 (0.45 for in-out), amplitude 1, so the phase shift is period / 4.
float elastic_wave(float t, float period) {
    return std::sin((t - period / 4) * (2 * kPi) / period);
}

// One function per curve (the switch folds away), so a tween calls its own
// curve straight, the bounce inlined, instead of choosing among all every frame.
template <EaseType type>
float curve(float t) {
    // Every curve starts and ends exactly where it should, whatever rounding does
    // in between; punch is the one that comes back to where it began.
    if (t <= 0) return 0;
    if (t >= 1) return type == EaseType::punch ? 0.0f : 1.0f;

    switch (type) {
        case EaseType::linear:
            return t;

        case EaseType::easeInQuad:
            return t * t;
        case EaseType::easeOutQuad:
            return -t * (t - 2);
        case EaseType::easeInOutQuad:
            t *= 2;
            if (t < 1) return 0.5f * t * t;
            t -= 1;
            return -0.5f * (t * (t - 2) - 1);

        case EaseType::easeInCubic:
            return t * t * t;
        case EaseType::easeOutCubic:
            t -= 1;
            return t * t * t + 1;
        case EaseType::easeInOutCubic:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t + 2);

        case EaseType::easeInQuart:
            return t * t * t * t;
        case EaseType::easeOutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case EaseType::easeInOutQuart:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t;
            t -= 2;
            return -0.5f * (t * t * t * t - 2);

        case EaseType::easeInQuint:
            return t * t * t * t * t;
        case EaseType::easeOutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case EaseType::easeInOutQuint:
            t *= 2;
            if (t < 1) return 0.5f * t * t * t * t * t;
            t -= 2;
            return 0.5f * (t * t * t * t * t + 2);

        case EaseType::easeInSine:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::easeOutSine:
            return std::sin(t * kPi / 2);
        case EaseType::easeInOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);

        case EaseType::easeInExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case EaseType::easeOutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case EaseType::easeInOutExpo:
            t *= 2;
            if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
            t -= 1;
            return 0.5f * (2 - std::pow(2.0f, -10 * t));

        case EaseType::easeInCirc:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::easeOutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case EaseType::easeInOutCirc:
            t *= 2;
            if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5f * (std::sqrt(1 - t * t) + 1);

        case EaseType::easeInBounce:
            return bounce_in(t);
        case EaseType::easeOutBounce:
            return bounce_out(t);
        case EaseType::easeInOutBounce:
            if (t < 0.5f) return 0.5f * bounce_in(t * 2);
            return 0.5f * bounce_out(t * 2 - 1) + 0.5f;

        case EaseType::easeInBack:
            return t * t * ((kBack + 1) * t - kBack);
        case EaseType::easeOutBack:
            t -= 1;
            return t * t * ((kBack + 1) * t + kBack) + 1;
        case EaseType::easeInOutBack:
            t *= 2;
            if (t < 1) return 0.5f * (t * t * ((kBackInOut + 1) * t - kBackInOut));
            t -= 2;
            return 0.5f * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2);

        case EaseType::easeInElastic:
            t -= 1;
            return -std::pow(2.0f, 10 * t) * elastic_wave(t, 0.3f);
        case EaseType::easeOutElastic:
            return std::pow(2.0f, -10 * t) * elastic_wave(t, 0.3f) + 1;
        case EaseType::easeInOutElastic:
            t = t * 2 - 1;
            if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * elastic_wave(t, 0.45f);
            return 0.5f * std::pow(2.0f, -10 * t) * elastic_wave(t, 0.45f) + 1;

        // Our own curves, not Penner's. Spring: a damped wobble that overshoots by
        // about 8% near t = 0.4 and settles on 1; the (1 - t) factor makes it land
        // exactly. Punch: a kick out and back that dies away to 0.
        case EaseType::spring:
            return 1 - std::exp(-5 * t) * std::cos(2.5f * kPi * t) * (1 - t);
        case EaseType::punch:
            return std::sin(3 * kPi * t) * (1 - t);
    }
    return t;
}

constexpr std::size_t kCurveCount = static_cast<std::size_t>(EaseType::punch) + 1;

template <std::size_t... i>
constexpr std::array<EaseCurve, kCurveCount> curves(std::index_sequence<i...>) {
    return {curve<static_cast<EaseType>(i)>...};
}

constexpr std::array<EaseCurve, kCurveCount> kCurves =
    curves(std::make_index_sequence<kCurveCount>());

}  // namespace

EaseCurve ease_curve(EaseType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kCurveCount ? kCurves[i] : curve<EaseType::linear>;
}

float ease(EaseType type, float t) {
    return ease_curve(type)(t);
}

}  // namespace crumb
