#pragma once
// SIGTERM and SIGINT as the window hears them. The loop sees requested() and quits
// at its next frame, saving as it always does. A frame stuck for longer than
// kGraceSeconds cannot keep the window open: a watchdog thread prints one line
// saying where the frame is stuck and ends the process.

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace crumb {

class QuitWatch {
public:
    static constexpr double kGraceSeconds = 0.8;

    // Takes the two signals over (from SDL, which would only queue a quit event
    // that a stuck frame never reads) until destroyed.
    QuitWatch();
    ~QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

    bool requested() const;

private:
    void watch();

    struct sigaction m_old_term {};
    struct sigaction m_old_int {};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace crumb
