/*
 * Keeps one process-wide note of the current step and when it began, written by the working thread
 * and readable from another. Phase, flag and start time are atomics; only the detail text needs
 * the mutex.
 */
#include "engine/log/frame_watch.hpp"

#include <atomic>
#include <chrono>
#include <mutex>

namespace crumb::frame_watch {

namespace {
std::atomic<const char*> g_phase{"starting"};
std::atomic<bool> g_has_detail{false};
std::mutex g_detail_mutex;
std::string g_detail;
std::atomic<long long> g_since{0};

long long now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void at(const char* phase) {
    // Cleared before the phase changes, so a reader that sees the new phase does not add the
    // previous phase's detail.
    g_has_detail.store(false);
    g_phase.store(phase);
    g_since.store(now_ns());
}

void detail(std::string_view kind, std::string_view what) {
    if (kind.empty()) {
        g_has_detail.store(false);
        return;
    }
    std::lock_guard lock(g_detail_mutex);
    g_detail.assign(kind).append(" \"").append(what).append("\"");
    g_has_detail.store(true);
}

std::string where() {
    std::string out = g_phase.load();
    if (g_has_detail.load()) {
        std::lock_guard lock(g_detail_mutex);
        out += " (" + g_detail + ")";
    }
    return out;
}

double seconds_there() {
    return static_cast<double>(now_ns() - g_since.load()) / 1e9;
}

}  // namespace crumb::frame_watch
