/*
 * Turns the text a scenario uses for an object into a GameObject, and an object into the screen
 * point to tap. resolve_path tries the whole text through resolve before splitting it at a slash;
 * aim_point builds on enabled_collider. Nothing is cached, so a call reads the world as it stands.
 */
#include "app/runner/object_aim.hpp"

#include <algorithm>

namespace crumb::object_aim {

// Asks enabled() and not is_active_and_enabled(), so resolve's tag branch still has to test the
// latter on what this returns.
Collider* enabled_collider(const GameObject& obj) {
    for (auto& c : obj.components()) {
        if (c->kind() != ComponentKind::BoxCollider && c->kind() != ComponentKind::PolygonCollider)
            continue;
        if (!c->is_removed() && c->enabled()) return static_cast<Collider*>(c.get());
    }
    return nullptr;
}

GameObject* resolve(World& world, const std::string& name) {
    // A lone "@" has no class name after it and is looked up as a plain name, as is a lone "#".
    if (name.size() > 1 && name[0] == '@') {
        const ScriptClass* cls = world.scripts().find(name.substr(1));
        Script* s = cls ? world.find_script(*cls) : nullptr;
        return s ? &s->game_object() : nullptr;
    }
    if (name.size() > 1 && name[0] == '#') {
        for (GameObject* o : world.find_with_tag(name.substr(1)))
            if (auto* c = enabled_collider(*o); c && c->is_active_and_enabled()) return o;
        return nullptr;
    }
    return world.find(name);
}

GameObject* resolve_path(World& world, const std::string& path) {
    if (GameObject* o = resolve(world, path)) return o;
    // "parent/child": the active child of that name under the named object.
    const auto slash = path.rfind('/');
    // Splits at the last slash and recurses on the left: "A/B/C" finds "A/B" first, then its child
    // "C". An empty side gives null.
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) return nullptr;
    GameObject* parent = resolve_path(world, path.substr(0, slash));
    if (!parent) return nullptr;
    const std::string child = path.substr(slash + 1);
    for (GameObject* c : parent->transform().children())
        if (c->name() == child && c->active_in_hierarchy()) return c;
    return nullptr;
}

Vec2 aim_point(World& world, const GameObject& obj) {
    Camera& cam = world.main_camera();
    if (Collider* c = enabled_collider(obj)) {
        auto outline = c->world_outline();
        if (!outline.empty()) {
            float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
            for (auto p : outline) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            Vec3 s = cam.world_to_screen({(x0 + x1) / 2, (y0 + y1) / 2, 0});
            return {s.x, s.y};
        }
    }
    Vec2 centre, size;
    // This centre is already in screen pixels, so it skips the camera.
    if (world.ui_rect_on_screen(obj, centre, size)) return centre;
    Vec3 s = cam.world_to_screen(obj.transform().position());
    return {s.x, s.y};
}

}  // namespace crumb::object_aim
