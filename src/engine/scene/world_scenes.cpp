/*
 * Switches the world from one scene to another and builds objects from templates. load_scene() and
 * load_scene_async() only note a name, which end_of_frame() acts on once the frame's scripts have
 * run, while open_scene() switches at once. Both ways end in replace_scene(), which removes the
 * old scene's objects before it builds the new ones. Building here is bracketed by begin_build()
 * and end_build(), and a ContentError is kept in m_fatal instead of travelling on.
 */
#include "engine/scene/world.hpp"

#include <algorithm>

#include "engine/content/content_error.hpp"
#include "engine/content/scene_source.hpp"
#include "engine/log/log_text.hpp"
#include "engine/scene/engine_access.hpp"

namespace crumb {

void World::load_scene(std::string_view name) {
    // The latest request wins, over an earlier pending scene and over an asynchronous one.
    m_pending_scene = std::string(name);
    m_async_scene.reset();
}

void World::load_scene_async(std::string_view name) {
    // Asking again each frame must not restart the countdown, or the scene would never open.
    if (m_async_scene && *m_async_scene == name) return;  // already on its way
    m_async_scene = std::string(name);
    // end_of_frame() tests the count before lowering it, so 1 fails at the end of this frame and 0
    // passes at the end of the next.
    m_async_frames = 1;
}

void World::prepare_scene(std::string_view name) {
    if (!m_scenes) return;
    // Asking starts a page's fetch; until it is in, even the scene's file may be missing.
    if (m_backend.scene_content_ready(name) && !m_scenes->has_scene(name)) return;
    m_scene_to_prepare = std::string(name);
}

std::optional<std::string> World::take_scene_to_prepare() {
    if (!m_scene_to_prepare || !m_backend.scene_content_ready(*m_scene_to_prepare)) return {};
    std::optional<std::string> name = std::exchange(m_scene_to_prepare, {});
    // m_scenes needs no null test, since prepare_scene() stores a name only when there is a
    // source. The request is already cleared, so an unknown scene is dropped, not retried.
    if (!m_scenes->has_scene(*name)) return {};
    return name;
}

bool World::open_scene(std::string_view name) {
    if (!m_scenes || !m_scenes->has_scene(name)) {
        m_log.error("load_scene: no scene named " + quote_name(name) + "; staying in " +
                    quote_name(m_scene_name));
        return false;
    }
    replace_scene(std::string(name));
    // replace_scene() catches build errors, so m_fatal is the only sign that the build failed.
    return m_fatal.empty();
}

void World::replace_scene(const std::string& name) {
    std::vector<GameObject*> doomed;
    // Only roots are tested; collect_destroy() brings in their descendants, and a persistent root
    // keeps its whole subtree.
    for (GameObject* o : m_order)
        if (!o->transform().parent() && !EngineAccess::persistent(*o)) collect_destroy(*o, doomed);
    // Sorted by address for unique() and for the binary_search() below, which is why scene order
    // has to be recovered from m_order.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // A stream or a sound its scene forgot to stop would run on unseen, so say so
    // (in scene order).
    std::vector<GameObject*> leaving;
    for (GameObject* o : m_order)
        if (std::binary_search(doomed.begin(), doomed.end(), o)) leaving.push_back(o);
    // This has to come before remove_objects() frees the objects, and while m_scene_name still
    // names the scene being left.
    for (const PlayingLoop& p : playing_loops(leaving))
        if (!p.ambient)
            m_log.warning("\"" + m_scene_name + "\" left with the " + std::string(p.kind) + " \"" +
                          p.object->name() + "\" still playing");
    remove_objects(std::move(doomed));
    m_reported.clear();
    // remove_objects() clears a press only if its object is removed; a persistent object would
    // otherwise stay pressed into the new scene.
    m_pressed_object = 0;
    m_pressed_ui = 0;
    m_idle_hint.scene_opened();
    m_tap_answer.scene_opened();
    // A script that hid the system pointer (a bite, a drag cut short) is gone with
    // its scene; the pointer must not stay hidden in the next one.
    if (!m_cursor_visible) set_cursor_visible(true);
    m_scene_name = name;
    m_scene_unstarted = true;
    begin_build();
    try {
        m_scenes->build_scene(*this, name);
        m_log.trace("scene", name);
    } catch (const ContentError& e) {
        // The old scene is already gone, so there is nothing to fall back to; end_build() runs all
        // the same.
        m_fatal = e.what();
        m_log.error(m_fatal);
    }
    end_build();
}

std::vector<World::PlayingLoop> World::playing_loops(const std::vector<GameObject*>& among) {
    std::vector<PlayingLoop> playing;
    for (const GameObject* o : among) {
        for (const auto& c : o->components()) {
            if (c->is_removed()) continue;
            if (c->kind() == ComponentKind::AudioSource) {
                auto& a = static_cast<const AudioSource&>(*c);
                if (a.loop && a.is_playing()) playing.push_back({o, "sound", a.ambient});
            } else if (c->kind() == ComponentKind::ParticleSystem) {
                auto& ps = static_cast<const ParticleSystem&>(*c);
                if (ps.looping && ps.is_playing()) playing.push_back({o, "particle", ps.ambient});
            }
        }
    }
    return playing;
}

std::vector<World::PlayingLoop> World::playing_loops() const {
    return playing_loops(m_order);
}

GameObject* World::instantiate(std::string_view template_name, GameObject* parent) {
    if (!m_scenes) return nullptr;
    GameObject* made = nullptr;
    begin_build();
    try {
        made = m_scenes->build_template(*this, template_name, parent);
        // An unknown template is only a warning, while a ContentError sets m_fatal; the caller
        // gets null for both.
        if (!made) content_error("instantiate", template_name, "no template of that name");
    } catch (const ContentError& e) {
        m_fatal = e.what();
        m_log.error(m_fatal);
    }
    end_build();
    return made;
}

std::string World::setting(std::string_view key) const {
    return m_scenes ? m_scenes->setting(key) : std::string();
}

}  // namespace crumb
