/*
 * Lets SIGTERM or SIGINT end a run in order, and ends the process when a frame hangs. The handler
 * only notes the signal; the loop reads it through requested(), while a thread polls the same
 * value and exits the process if this object still lives after the grace time. The browser build
 * has empty versions.
 */
#include "app/desktop/quit_watch.hpp"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/log/frame_watch.hpp"
#include "engine/log/log_text.hpp"

namespace crumb {

// A browser tab has no signals, and no threads to spare.
#ifdef __EMSCRIPTEN__
QuitWatch::QuitWatch() = default;
QuitWatch::~QuitWatch() = default;
bool QuitWatch::requested() const {
    return false;
}
void QuitWatch::watch() {}
#else
namespace {
// A handler cannot reach a member, so the signal lives here, shared by the process: one QuitWatch
// at a time.
volatile std::sig_atomic_t g_signal = 0;

void on_signal(int sig) {
    g_signal = sig;
}
}  // namespace

QuitWatch::QuitWatch() {
    // Cleared before the handlers go in, so a signal from an earlier watch does not count.
    g_signal = 0;
    struct sigaction a {};
    a.sa_handler = on_signal;
    sigemptyset(&a.sa_mask);
    sigaction(SIGTERM, &a, &m_old_term);
    sigaction(SIGINT, &a, &m_old_int);
    m_thread = std::thread([this] { watch(); });
}

QuitWatch::~QuitWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    sigaction(SIGTERM, &m_old_term, nullptr);
    sigaction(SIGINT, &m_old_int, nullptr);
}

bool QuitWatch::requested() const {
    return g_signal != 0;
}

void QuitWatch::watch() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(m_mutex);
    Clock::time_point heard{};
    while (!m_stopping) {
        // A signal handler may not notify a condition variable, hence the polling; the wake serves
        // the destructor.
        m_wake.wait_for(lock, std::chrono::milliseconds(50));
        const int sig = g_signal;
        if (m_stopping || sig == 0) continue;
        // The grace runs from the first poll that sees the signal, so the end comes roughly 0.8 to
        // 0.9 s after it.
        if (heard == Clock::time_point{}) heard = Clock::now();
        if (std::chrono::duration<double>(Clock::now() - heard).count() < kGraceSeconds) continue;
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", frame_watch::seconds_there());
        const std::string line =
            printable(std::string("crumb: ") + (sig == SIGINT ? "SIGINT" : "SIGTERM") +
                          ": quitting now; the frame has been stuck in " + frame_watch::where() +
                          " for " + seconds + " s",
                      2000);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        // Skips destructors and exit handlers, which could wait on the stuck frame. The status
        // follows the shell's custom: SIGTERM, 15, gives 143.
        std::_Exit(128 + sig);
    }
}
#endif

}  // namespace crumb
