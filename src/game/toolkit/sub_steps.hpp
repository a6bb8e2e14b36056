#pragma once
// A sequence of steps written as a routine of its own and played inside another
// routine: the outer routine waits whatever the inner one waits, so the steps read
// as they would inline while each piece keeps a function to itself.
//
//     for (auto& step : SubSteps(pour(trigger, item, kMilk))) co_await step;
//
// The inner frame belongs to the SubSteps value, which lives in the outer frame:
// stopping the outer routine (or losing its owner) ends both. Sub-steps may nest.

#include <utility>

#include "platform/routine.hpp"

class SubSteps {
public:
    explicit SubSteps(crumb::Routine steps) : m_handle(steps.release()) {}
    ~SubSteps() {
        if (m_handle) m_handle.destroy();
    }
    SubSteps(const SubSteps&) = delete;
    SubSteps& operator=(const SubSteps&) = delete;

    bool done() const { return !m_handle || m_handle.done(); }

    // Runs the steps up to their next wait; the outer routine then sleeps as long.
    bool await_ready() const noexcept { return done(); }
    bool await_suspend(crumb::Routine::Handle outer) noexcept {
        auto& inner = m_handle.promise();
        inner.clock = outer.promise().clock;
        inner.clock_owner = outer.promise().clock_owner;
        m_handle.resume();
        if (m_handle.done()) return false;  // finished without waiting again
        outer.promise().resume_at = inner.resume_at;
        outer.promise().next_frame = inner.next_frame;
        return true;
    }
    void await_resume() const noexcept {}

    // One element per wait of the inner steps, so a range-for plays them all.
    struct End {};
    struct Each {
        SubSteps* steps;
        SubSteps& operator*() const { return *steps; }
        Each& operator++() { return *this; }
        bool operator!=(End) const { return !steps->done(); }
    };
    Each begin() { return {this}; }
    End end() const { return {}; }

private:
    crumb::Routine::Handle m_handle;
};
