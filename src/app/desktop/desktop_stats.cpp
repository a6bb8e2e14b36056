#include "app/desktop/desktop_stats.hpp"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace crumb {

namespace {
// Taken while the program's statics are made, before main: as near to the start
// of the process as the program itself can see.
const auto g_started = std::chrono::steady_clock::now();

double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_started).count();
}

double cpu_seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double peak_resident_megabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // The kernel's peak is sampled; never report less than what is resident now.
    return std::max(static_cast<double>(u.ru_maxrss) / 1024.0, resident_megabytes());
}

FrameStats::FrameStats() = default;

void FrameStats::frame_shown() {
    m_wall_last = steady_seconds();
    m_cpu_last = cpu_seconds(CLOCK_PROCESS_CPUTIME_ID);
    m_thread_last = cpu_seconds(CLOCK_THREAD_CPUTIME_ID);
    if (m_frames++ == 0) {
        m_startup_ms = m_wall_last * 1000;
        m_wall_at_first = m_wall_last;
        m_cpu_at_first = m_cpu_last;
        m_thread_at_first = m_thread_last;
    }
}

std::string FrameStats::report() const {
    char line[512];
    if (m_frames == 0) return "no frame was shown";
    const long after = m_frames - 1;  // frames after the first, which pays for start-up
    const double wall = m_wall_last - m_wall_at_first;
    const double fps = wall > 0 ? static_cast<double>(after) / wall : 0;
    const double cpu = after > 0 ? (m_cpu_last - m_cpu_at_first) / static_cast<double>(after) : 0;
    const double main =
        after > 0 ? (m_thread_last - m_thread_at_first) / static_cast<double>(after) : 0;
    std::snprintf(line, sizeof line,
                  "first frame %.0f ms after start; %ld frames in %.2f s: %.1f fps; CPU %.2f ms "
                  "a frame (main thread %.2f ms); memory %.1f MB resident, peak %.1f MB",
                  m_startup_ms, after, wall, fps, cpu * 1000, main * 1000, resident_megabytes(),
                  peak_resident_megabytes());
    return line;
}

}  // namespace crumb
