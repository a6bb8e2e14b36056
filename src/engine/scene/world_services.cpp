/*
 * Gives scripts and the rest of the world their services: a camera to see through, random numbers,
 * outbound addresses, kept pictures, warnings about content, and timed calls and routines. Most
 * are thin layers that check the request and pass it to the backend, the store or the scheduler.
 * Scripts are handed to the scheduler by id, which step() resolves again when a call falls due.
 */
#include "engine/scene/world.hpp"

#include <filesystem>

#include "engine/log/log_text.hpp"
#include "engine/store/album.hpp"

#include <algorithm>
#include <cctype>

#include "engine/log/log_text.hpp"
#include "engine/random/random_ranges.hpp"
#include "engine/scene/engine_access.hpp"
#include "engine/scene/outbound_address.hpp"

namespace crumb {

// The first active camera tagged MainCamera wins, then the first active one of any tag, then a
// default made on first need and kept, so callers always get a camera.
Camera& World::main_camera() {
    Camera* first = nullptr;
    for (Camera* c : m_cameras) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().tag() == "MainCamera") return *c;
        if (!first) first = c;
    }
    if (first) return *first;
    if (!m_fallback_camera) {
        // A scene without a camera still sees the standard view.
        m_fallback_camera_object = std::make_unique<GameObject>(*this, 0, "Default Camera");
        m_fallback_camera = std::make_unique<Camera>();
        // Callers such as on_picture() read the camera's transform through its owner, so the
        // fallback needs one too.
        EngineAccess::set_owner(*m_fallback_camera, m_fallback_camera_object.get());
    }
    return *m_fallback_camera;
}

void World::set_cursor_visible(bool visible) {
    // Remembered so that replace_scene() can tell when the pointer was left hidden.
    m_cursor_visible = visible;
    m_backend.set_cursor_visible(visible);
}

float World::random_value() {
    return random_unit(m_random);
}

int World::random_range(int min, int max) {
    return random_below(m_random, min, max);
}

float World::random_range(float min, float max) {
    // An empty or reversed range gives min and draws no random number.
    if (max <= min) return min;
    // From 2 to 6, a random value of 0.25 gives 3.
    return min + (max - min) * random_value();
}

void World::open_url(std::string_view address) {
    std::string store_scheme = setting("store.scheme");
    // A bad store scheme is warned about once and then left out; the address itself is still
    // judged.
    if (auto problem = store_scheme_problem(store_scheme)) {
        if (!m_store_scheme_refused) m_log.warning("open_url: " + *problem);
        m_store_scheme_refused = true;
        store_scheme.clear();
    }
    if (auto refusal = address_refusal(address, store_scheme)) {
        m_log.warning("open_url: " + *refusal);
        return;
    }
    // The gate comes after the refusal check because answer_parental_gate() opens the held address
    // without checking it again.
    if (!m_gate.template_name.empty()) {
        hold_for_parental_gate(address);
        return;
    }
    m_log.trace("url", address);
    m_backend.open_url(address);
}

bool World::keep_picture(std::string_view album_name, int newest, const GameObject& subject) {
    // Nothing is kept without a save folder, with a backend that does not draw, or when newest is
    // below 1.
    if (m_save_folder.empty() || !m_backend.draws() || newest < 1) return false;
    std::string problem;
    const auto path = album::next_picture(std::filesystem::path(m_save_folder) / album_name,
                                          album_name, newest, problem);
    if (!path) {
        m_log.warning("no picture kept in the album " + quote_name(album_name) + ": " + problem);
        return false;
    }
    if (!m_backend.save_scene_picture(*this, path->string(), subject)) return false;
    m_log.trace("scene", "picture kept: " + path->filename().string());
    return true;
}

std::vector<const Sprite*> World::kept_pictures(std::string_view album_name) {
    std::vector<const Sprite*> out;
    if (m_save_folder.empty()) return out;
    for (const auto& path :
         album::pictures(std::filesystem::path(m_save_folder) / album_name, album_name)) {
        int width = 0, height = 0;
        // A file whose size cannot be read is left out of the list.
        if (!album::png_size(path, width, height)) continue;
        // The map owns the sprites and the caller gets plain pointers. A path seen before gives
        // the same Sprite again, with the size it had when first read; a picture of 300 by 200
        // becomes 3 by 2 units.
        auto& sprite = m_kept_sprites[path.string()];
        // 100 picture units to one world unit, as the content's pictures.
        if (!sprite)
            sprite = std::make_unique<Sprite>(Sprite{path.filename().string(), path.string(),
                                                     static_cast<float>(width) / 100,
                                                     static_cast<float>(height) / 100});
        out.push_back(sprite.get());
    }
    return out;
}

void World::quit() {
    // Only a flag is set here, so the current call carries on after the store is flushed.
    m_quit = true;
    m_store.flush();
}

void World::content_error(std::string_view operation, std::string_view name,
                          std::string_view problem) {
    auto key = std::make_pair(std::string(operation), std::string(name));
    // One warning per operation and name until replace_scene() clears the set. The problem text is
    // not part of the key, so two script classes that lack the same invoked method give a single
    // warning.
    if (!m_reported.insert(key).second) return;
    m_log.warning(std::string(operation) + " " + quote_name(name) + ": " + std::string(problem) +
                  " (skipped)");
}

// --- script services -------------------------------------------------------------------

void World::schedule_call(Script& s, std::string_view method, double seconds) {
    m_scheduler.add_call(s.id(), std::string(method), seconds);
}

void World::cancel_call(Script& s, std::string_view method) {
    m_scheduler.cancel_calls(s.id(), method);
}

void World::start_routine(Script& s, Routine r, std::string_view name) {
    // forget_component() has already stopped a removed script's routines, so one started now would
    // have nothing left to stop it.
    if (s.is_removed()) return;
    m_scheduler.start(s.id(), std::string(name), std::move(r));
}

void World::start_named_routine(Script& s, std::string_view name) {
    const RoutineFactory* f = s.script_class().routine(name);
    if (!f) {
        content_error("start_routine", name, "no such routine on " + s.script_class().name);
        return;
    }
    // The factory makes a new routine for this script, and the name goes along so that
    // stop_routine() can find it.
    start_routine(s, (*f)(s), name);
}

void World::stop_routine(Script& s, std::string_view name) {
    m_scheduler.stop(s.id(), name);
}

void World::stop_all_routines(Script& s) {
    m_scheduler.stop_owner(s.id());
}

}  // namespace crumb
