/*
 * Keeps delayed calls and coroutines in one list and runs those that are due in the order they
 * were added. Entries are only marked dead while any of them is running; compact frees and erases
 * them once the nesting depth is back to zero. That keeps indices valid when a script schedules or
 * stops things from inside its own call or routine. begin_frame must set the time and frame number
 * before run_due is called.
 */
#include "engine/schedule/scheduler.hpp"

#include <algorithm>

namespace crumb {

namespace {
// Waits are measured on a clock summed from frame times; the tolerance keeps a
// 0.5 s wait at 60 frames a second from slipping a frame on rounding.
constexpr double kEpsilon = 1e-6;

double scheduler_clock(void* owner) {
    return static_cast<Scheduler*>(owner)->now();
}
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Coroutine handles do not free their frames, so clear() has to destroy them.
    clear();
}

void Scheduler::add_call(ComponentId owner, std::string method, double delay) {
    Entry e;
    e.owner = owner;
    e.name = std::move(method);
    e.is_call = true;
    e.due = m_now + delay;
    m_entries.push_back(std::move(e));
}

void Scheduler::cancel_calls(ComponentId owner, std::string_view method) {
    for (auto& e : m_entries)
        if (e.is_call && e.owner == owner && e.name == method) e.dead = true;
    compact();
}

void Scheduler::start(ComponentId owner, std::string name, Routine routine) {
    if (!routine) return;
    Entry e;
    e.owner = owner;
    e.name = std::move(name);
    e.is_call = false;
    e.handle = routine.release();
    // The clock is set before the first resume, since the routine may reach a timed wait during
    // it.
    e.handle.promise().clock = &scheduler_clock;
    e.handle.promise().clock_owner = this;
    m_entries.push_back(std::move(e));
    resume(m_entries.size() - 1);
    compact();
}

void Scheduler::stop(ComponentId owner, std::string_view name) {
    // A routine may stop itself: it is only marked here, and its frame is destroyed after it has
    // suspended and the depth is zero again.
    for (auto& e : m_entries)
        if (!e.is_call && e.owner == owner && e.name == name) e.dead = true;
    compact();
}

void Scheduler::stop_owner(ComponentId owner) {
    for (auto& e : m_entries)
        if (e.owner == owner) e.dead = true;
    compact();
}

void Scheduler::clear() {
    for (auto& e : m_entries) e.dead = true;
    compact();
}

int Scheduler::count(ComponentId owner, std::string_view name) const {
    int n = 0;
    for (auto& e : m_entries)
        if (!e.dead && e.owner == owner && e.name == name) ++n;
    return n;
}

bool Scheduler::due(const Entry& e) const {
    if (e.dead || e.running) return false;
    // A call added at time 2.0 with delay 0.5 is due at 2.5, and already runs at 2.4999995 thanks
    // to the tolerance.
    if (e.is_call) return e.due <= m_now + kEpsilon;
    const auto& p = e.handle.promise();
    // A routine that last suspended in frame 7 and waits for the next frame is not resumed before
    // frame 8.
    if (p.next_frame) return e.frame < m_frame;
    return p.resume_at <= m_now + kEpsilon;
}

void Scheduler::resume(std::size_t index) {
    ++m_depth;
    m_entries[index].running = true;
    Routine::Handle h = m_entries[index].handle;
    h.resume();
    // The vector may have grown while the routine ran; index still names the entry.
    Entry& e = m_entries[index];
    e.running = false;
    e.frame = m_frame;
    if (h.done()) e.dead = true;
    --m_depth;
}

void Scheduler::run_due(const Resolve& alive, const Invoke& invoke) {
    ++m_depth;
    // Entries added during the pass lie beyond this count and wait for a later one, even with no
    // delay.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!due(m_entries[i])) continue;
        if (!alive(m_entries[i].owner)) {
            m_entries[i].dead = true;
            continue;
        }
        if (m_entries[i].is_call) {
            // Marked before the call, so it runs once and a nested pass does not find it due.
            m_entries[i].dead = true;
            std::string method = m_entries[i].name;  // the call may schedule more entries
            invoke(m_entries[i].owner, method);
        } else {
            resume(i);
        }
    }
    --m_depth;
    compact();
}

void Scheduler::compact() {
    if (m_depth > 0) return;
    for (auto& e : m_entries) {
        if (e.dead && e.handle && !e.running) {
            auto h = e.handle;
            // Emptied before the destroy, so the frame cannot be destroyed a second time through
            // this entry.
            e.handle = {};
            h.destroy();
        }
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.dead && !e.handle; });
}

}  // namespace crumb
