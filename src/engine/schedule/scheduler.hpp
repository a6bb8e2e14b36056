#pragma once
// Delayed named calls and timed sequences of one scene. Entries run in the order
// they were scheduled; each belongs to a script (by id, never by pointer), so an
// entry whose owner has gone is dropped instead of reaching a dead object.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/routine.hpp"

namespace crumb {

class Scheduler {
public:
    using Resolve = std::function<bool(ComponentId owner)>;  // is the owner alive?
    using Invoke = std::function<void(ComponentId owner, const std::string& method)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    double now() const { return m_now; }
    void begin_frame(double now) {
        m_now = now;
        ++m_frame;
    }

    void add_call(ComponentId owner, std::string method, double delay);
    void cancel_calls(ComponentId owner, std::string_view method);
    // Runs the routine up to its first wait, then keeps it until it ends.
    void start(ComponentId owner, std::string name, Routine routine);
    void stop(ComponentId owner, std::string_view name);
    void stop_owner(ComponentId owner);
    void clear();

    // Runs every call and routine that is due, in scheduling order.
    void run_due(const Resolve& alive, const Invoke& invoke);

    std::size_t size() const { return m_entries.size(); }
    int count(ComponentId owner, std::string_view name) const;

private:
    struct Entry {
        ComponentId owner = 0;
        std::string name;
        bool is_call = false;
        double due = 0;
        unsigned long long frame = 0;  // frame in which a routine last suspended
        Routine::Handle handle;
        bool dead = false;
        bool running = false;
    };
    bool due(const Entry& e) const;
    void resume(std::size_t index);
    void compact();

    std::vector<Entry> m_entries;
    double m_now = 0;
    unsigned long long m_frame = 0;
    int m_depth = 0;  // nesting of run_due/start, to compact only at the outside
};

}  // namespace crumb
