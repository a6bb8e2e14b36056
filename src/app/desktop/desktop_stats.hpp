#pragma once
// Measurements of a run in the window (--stats): the time from the start of the
// process to the first frame on screen, the frame rate, the CPU time a frame
// costs and the memory the process holds.

#include <string>

namespace crumb {

class FrameStats {
public:
    FrameStats();
    // A frame is on screen; the first one fixes the start-up time.
    void frame_shown();
    std::string report() const;

    double startup_ms() const { return m_startup_ms; }
    long frames() const { return m_frames; }

private:
    double m_startup_ms = -1;
    long m_frames = 0;
    double m_wall_at_first = 0;    // seconds on a steady clock
    double m_cpu_at_first = 0;     // process CPU seconds, every thread
    double m_thread_at_first = 0;  // this thread's CPU seconds
    double m_wall_last = 0, m_cpu_last = 0, m_thread_last = 0;
};

// Resident and peak resident memory of the process, in megabytes.
double resident_megabytes();
double peak_resident_megabytes();

}  // namespace crumb
