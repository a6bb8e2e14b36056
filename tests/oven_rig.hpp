#pragma once
// A shipped scene of the oven scenes or the treats table, with the moves a
// finger makes there: an object set down on a trigger (as a drag brings it), and
// the states the tests look at.

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/drag.hpp"
#include "platform/components.hpp"
#include "shipped_scene.hpp"

namespace crumb::testing {

struct OvenRig : ShippedScene {
    explicit OvenRig(const char* scene) : ShippedScene(scene) {}

    // The centre of the object's collider in the world (its position without one).
    Vec3 centre(const char* name) {
        GameObject& o = object(name);
        auto* box = o.get<BoxCollider>();
        if (!box) return o.transform().position();
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (Vec2 p : box->world_outline()) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
    }
    // Brings the item's collider onto the trigger's centre and lets a frame pass.
    void put(const char* item, const char* trigger) {
        GameObject& o = object(item);
        const Vec3 offset = centre(item) - o.transform().position();
        o.transform().set_position(centre(trigger) - offset);
        world().step(1.0 / 60);
    }
    void away(const char* item) {
        object(item).transform().set_position({30, 30, 0});
        world().step(1.0 / 60);
    }
    bool shown(const char* name) {
        auto* r = object(name).get<SpriteRenderer>();
        return r && r->enabled();
    }
    float alpha(const char* name) { return object(name).get<SpriteRenderer>()->color.a; }
    bool anim_on(const char* name) {
        auto* a = object(name).get<Animator>();
        return a && a->enabled();
    }
    bool has_drag(const char* name) { return object(name).get<Drag>() != nullptr; }
    int lines(const std::string& text) const {
        int n = 0;
        const std::string s = out.str();
        for (auto p = s.find(text); p != std::string::npos; p = s.find(text, p + 1)) ++n;
        return n;
    }
};

}  // namespace crumb::testing
