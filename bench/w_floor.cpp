// crumb-w-floor: workload W written by hand as a plain C++ loop, the floor the
// engine's figure is held against (scripts/bench w runs both in turn). Same seed,
// same draws in the same order and the same frame rules as the engine's tweens,
// so both count the same enters and restarts.
//   crumb-w-floor [--runs N]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "peak_resident.hpp"

namespace {

constexpr float kWidth = 50, kHeight = 30;
constexpr double kEpsilon = 1e-6;

float bounce_out(float t) {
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

float in_out_bounce(float t) {
    if (t < 0.5f) return 0.5f * (1 - bounce_out(1 - t * 2));
    return 0.5f * bounce_out(t * 2 - 1) + 0.5f;
}

float lerp(float a, float b, float k) {
    return k == 1 ? b : a + (b - a) * k;
}

struct Move {
    int sprite;
    float from_x, from_y, to_x, to_y;
    double elapsed, duration;
    bool started, counts_time;
};

struct Result {
    double ms_per_frame;
    long enters, restarts;
};

Result run(int frames) {
    std::mt19937 random(20261222);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    std::vector<float> x(2000), y(2000);
    for (int i = 0; i < 2000; ++i) {
        x[i] = uniform(0, kWidth);
        y[i] = uniform(0, kHeight);
    }
    std::vector<Move> moves, next;
    moves.reserve(1000);
    next.reserve(1000);
    auto request = [&](int sprite, bool counts_time, std::vector<Move>& into) {
        float tx = uniform(0, kWidth);
        float ty = uniform(0, kHeight);
        float time = uniform(1, 3);
        into.push_back({sprite, 0, 0, tx, ty, 0, time, false, counts_time});
    };
    for (int i = 0; i < 500; ++i) request(i, false, moves);

    struct Tile {
        float x, y;
        bool touching;
    };
    std::vector<Tile> tiles;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 30; ++j) tiles.push_back({i + 0.5f, j + 0.5f, false});

    long enters = 0, restarts = 0;
    const float dt = static_cast<float>(1.0 / 60);
    double now = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        now += 1.0 / 60;
        // The mover, then its contacts with the tiles (touching counts).
        double s = (now / 10 - static_cast<long>(now / 10)) * 2;
        if (s > 1) s = 2 - s;
        const float mx = static_cast<float>(0.5 + 49 * s), my = static_cast<float>(0.5 + 29 * s);
        for (Tile& t : tiles) {
            bool touching = std::abs(t.x - mx) <= 0.7f && std::abs(t.y - my) <= 0.7f;
            if (touching && !t.touching) ++enters;
            t.touching = touching;
        }
        // The moves, in request order; a finished one asks for the next at once,
        // which runs from the next frame on and counts that frame's time.
        next.clear();
        for (Move& m : moves) {
            double t = m.counts_time ? dt : 0.0;
            m.counts_time = true;
            if (!m.started) {
                m.started = true;
                m.from_x = x[m.sprite];
                m.from_y = y[m.sprite];
                if (t <= 0) {
                    next.push_back(m);
                    continue;
                }
            }
            m.elapsed += t;
            if (m.elapsed >= m.duration - kEpsilon) {
                x[m.sprite] = m.to_x;
                y[m.sprite] = m.to_y;
                ++restarts;
                request(m.sprite, true, next);
                continue;
            }
            const float k = in_out_bounce(static_cast<float>(m.elapsed / m.duration));
            x[m.sprite] = lerp(m.from_x, m.to_x, k);
            y[m.sprite] = lerp(m.from_y, m.to_y, k);
            next.push_back(m);
        }
        std::swap(moves, next);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return {seconds * 1000 / frames, enters, restarts};
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: crumb-w-floor [--runs N]\n");
        return 2;
    }
    std::vector<double> times;
    Result last{};
    for (int i = 0; i < runs; ++i) {
        last = run(3000);
        times.push_back(last.ms_per_frame);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "W-floor frames=3000 ms_per_frame=%.4f enter=%ld restarts=%ld peak_rss_kb=%ld runs=%d\n",
        times[times.size() / 2], last.enters, last.restarts, peak_resident_kb(), runs);
    return 0;
}
