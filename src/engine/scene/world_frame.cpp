#include "engine/scene/world.hpp"

#include <chrono>

#include "engine/content/scene_source.hpp"
#include "engine/log/log_text.hpp"
#include "engine/scene/engine_access.hpp"

namespace crumb {

namespace {
// Adds the time since the previous mark to one phase, when profiling.
class PhaseClock {
public:
    explicit PhaseClock(FrameProfile* p) : m_profile(p) {
        if (p) m_last = std::chrono::steady_clock::now();
    }
    void mark(double FrameProfile::*phase) {
        if (!m_profile) return;
        auto now = std::chrono::steady_clock::now();
        // Adds rather than assigns, because phases such as starts and contacts are marked several
        // times in a frame.
        m_profile->*phase += std::chrono::duration<double>(now - m_last).count();
        m_last = now;
    }

private:
    FrameProfile* m_profile;
    std::chrono::steady_clock::time_point m_last;
};
}  // namespace

void World::step(double dt) {
    ++m_frame;
    m_scene_unstarted = false;
    m_dt = static_cast<float>(dt);
    m_time += dt;
    m_scheduler.begin_frame(m_time);
    m_ads.deliver();
    PhaseClock clock(m_profile);
    using P = FrameProfile;

    start_pending();
    if (!m_autoplay.empty()) play_on_awake();
    clock.mark(&P::starts);
    handle_input();
    clock.mark(&P::input);
    m_physics.detect();
    clock.mark(&P::contacts);

    start_pending();
    clock.mark(&P::starts);
    run_updates();
    clock.mark(&P::updates);
    m_physics.detect();
    clock.mark(&P::contacts);

    m_scheduler.run_due([this](ComponentId id) { return resolve_script(id) != nullptr; },
                        [this](ComponentId id, const std::string& method) {
                            Script* s = resolve_script(id);
                            if (!s) return;
                            if (!s->call(method))
                                content_error("invoke", method,
                                              "no such method on " + s->script_class().name);
                        });
    clock.mark(&P::timers);
    m_physics.detect();
    clock.mark(&P::contacts);

    m_tweens.advance(m_dt);
    clock.mark(&P::tweens);
    m_physics.detect();
    clock.mark(&P::contacts);

    run_animators(m_dt);
    clock.mark(&P::animators);
    m_physics.detect();
    clock.mark(&P::contacts);

    m_tap_answer.frame(*this);
    m_idle_hint.frame(*this);
    end_of_frame();
    clock.mark(&P::end_of_frame);
    // Whatever this frame logged is seen only now, after the saves it made.
    m_log.flush();
}

void World::start_pending() {
    // Only scripts that have not started are looked at; a start() may add more,
    // which start in this same pass, still in the order they were created.
    bool any = false;
    // Indexes and re-reads the size because start() may append to the list. Started entries are
    // erased only after the loop, which keeps the indices steady; inactive scripts stay in the
    // list and are tried again on the next call.
    for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
        Script* s = m_unstarted[i];
        if (EngineAccess::started(*s) || !EngineAccess::awoken(*s) || !s->is_active_and_enabled())
            continue;
        // Set before start() runs, so a nested pass cannot start the same script twice.
        EngineAccess::started(*s) = true;
        any = true;
        s->start();
    }
    if (any) std::erase_if(m_unstarted, [](Script* s) { return EngineAccess::started(*s); });
}

void World::run_updates() {
    const std::size_t count = m_updating.size();
    bool unused = false;
    for (std::size_t i = 0; i < count && i < m_updating.size(); ++i) {
        Script* s = m_updating[i];
        if (!EngineAccess::started(*s) || !s->is_active_and_enabled()) continue;
        s->update();
        unused = unused || EngineAccess::update_unused(*s);
    }
    if (unused)
        std::erase_if(m_updating, [](Script* s) { return EngineAccess::update_unused(*s); });
}

void World::run_animators(float dt) {
    const std::size_t count = m_animators.size();
    for (std::size_t i = 0; i < count && i < m_animators.size(); ++i) {
        Animator* a = m_animators[i];
        if (a->is_active_and_enabled()) a->advance(dt);
    }
}

void World::end_of_frame() {
    remove_destroyed();
    if (m_async_scene && m_async_frames-- <= 0) {
        m_pending_scene = std::move(m_async_scene);
        m_async_scene.reset();
    }
    if (m_pending_scene) {
        // A scene whose files, its own among them, are still on their way (a web page)
        // opens when they are in; the scene showing goes on meanwhile (a loading
        // screen keeps its bar full).
        if (!m_backend.scene_content_ready(*m_pending_scene)) return;
        std::string name = std::move(*m_pending_scene);
        m_pending_scene.reset();
        if (!m_scenes || !m_scenes->has_scene(name)) {
            m_log.error("load_scene: no scene named " + quote_name(name) + "; staying in " +
                        quote_name(m_scene_name));
        } else {
            replace_scene(name);
        }
    }
}

}  // namespace crumb
