#pragma once
// Workload W: 2,000 sprites, 500 of them always tweening, 1,500 static trigger
// tiles and one box sweeping across them; see docs/benchmarks.md.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/world.hpp"

namespace crumb::bench {

struct WorkloadResult {
    int frames = 0;
    double ms_per_frame = 0;
    long enters = 0;
    long restarts = 0;
};

class Workload {
public:
    explicit Workload(std::uint32_t seed = 20261222);
    ~Workload();
    void frame();
    // Phase times of the frames that follow are summed into the profile.
    void set_profile(crumb::FrameProfile* profile);
    WorkloadResult result() const;
    int frames_run() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Runs the whole workload (3,000 frames) once.
WorkloadResult run_workload_w(int frames = 3000);

}  // namespace crumb::bench
