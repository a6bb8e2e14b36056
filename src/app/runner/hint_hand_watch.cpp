#include "app/runner/hint_hand_watch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/runner/object_state.hpp"
#include "engine/log/log_text.hpp"

namespace crumb {

namespace {

// The scene's own hands are sprites; the engine's idle hint (a UI picture) is
// placed over live things by its own rule.
bool is_hint(const GameObject& obj) {
    static constexpr std::string_view kHintTag = "hint";
    return (object_state::is_hint_hand(obj) || obj.tag() == kHintTag) && obj.get<SpriteRenderer>();
}

void debug_dump(World& world, const GameObject& hand) {
    if (!std::getenv("CRUMB_HINT_DEBUG")) return;
    Vec2 lo, hi;
    object_state::picture_box(world, hand, lo, hi);
    std::fprintf(stderr, "  hand box %.2f %.2f .. %.2f %.2f\n", lo.x, lo.y, hi.x, hi.y);
    for (GameObject* o : world.objects()) {
        if (!o->active_in_hierarchy() || o == &hand) continue;
        Vec2 olo, ohi;
        if (!object_state::bounds(world, *o, olo, ohi)) continue;
        const Vec2 c = object_state::centre(world, *o);
        if (std::abs(c.x - (lo.x + hi.x) / 2) > 3 || std::abs(c.y - (lo.y + hi.y) / 2) > 3)
            continue;
        std::fprintf(stderr, "  near %s box %.2f %.2f .. %.2f %.2f live=%d\n", o->name().c_str(),
                     olo.x, olo.y, ohi.x, ohi.y, object_state::live(world, *o) ? 1 : 0);
    }
}

// Something a finger can use now: an enabled collider (a trigger too: a drop
// goes there), a usable button, a tappable sprite.
bool takes_press_or_drop(World& world, const GameObject& obj) {
    if (!obj.active_in_hierarchy() || is_hint(obj)) return false;
    if (object_state::live(world, obj)) return true;
    auto* s = obj.get<SpriteButton>();
    return s && s->is_active_and_enabled();
}

bool overlaps(Vec2 lo, Vec2 hi, Vec2 lo2, Vec2 hi2) {
    return hi.x >= lo2.x && lo.x <= hi2.x && hi.y >= lo2.y && lo.y <= hi2.y;
}

// Over the live thing itself, its picture, or the picture it belongs to: a hand at
// a milk bottle points at it while the bottle's cap is what takes the tap.
bool overlaps(Vec2 lo, Vec2 hi, const GameObject& live, World& world) {
    Vec2 olo, ohi;
    if (object_state::bounds(world, live, olo, ohi) && overlaps(lo, hi, olo, ohi)) return true;
    if (object_state::picture_box(world, live, olo, ohi) && overlaps(lo, hi, olo, ohi)) return true;
    const GameObject* parent = live.transform().parent();
    return parent && object_state::picture_box(world, *parent, olo, ohi) &&
           overlaps(lo, hi, olo, ohi);
}

// The hand's picture, a little larger: a fingertip drawn at the edge of a button
// still points at it.
bool hand_box(World& world, const GameObject& hand, Vec2& lo, Vec2& hi) {
    constexpr float kReach = 0.5f;
    if (!object_state::picture_box(world, hand, lo, hi)) return false;
    lo = {lo.x - kReach, lo.y - kReach};
    hi = {hi.x + kReach, hi.y + kReach};
    return true;
}

bool points_at_something(World& world, const GameObject& hand) {
    Vec2 lo, hi;
    if (!hand_box(world, hand, lo, hi)) return true;  // nothing to place it by
    for (GameObject* o : world.objects()) {
        if (o == &hand || !takes_press_or_drop(world, *o)) continue;
        if (overlaps(lo, hi, *o, world)) return true;
    }
    return false;
}

std::string seconds_text(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}

}  // namespace

void HintHandWatch::frame(World& world) {
    const double now = world.time();
    for (GameObject* o : world.objects()) {
        if (!is_hint(*o) || !object_state::shown(world, *o)) continue;
        auto [it, fresh] = m_hands.try_emplace(o->id());
        Showing& s = it->second;
        // A hand hidden for a frame or more starts afresh when it shows again.
        if (fresh || now - s.seen > 1.5 / 60) s = {now, now, false};
        s.seen = now;
        // While a finger carries something, the hand shows the way of that drag.
        if (world.pointer().held || points_at_something(world, *o)) {
            s.since = now;
            s.warned = false;
            continue;
        }
        if (s.warned || now - s.since <= kGrace) continue;
        s.warned = true;
        ++m_warnings;
        debug_dump(world, *o);
        world.log().warning("hint hand " + quote_name(o->name()) + " in " +
                            quote_name(world.scene_name()) + " has shown for " +
                            seconds_text(now - s.since) +
                            " s over nothing that takes a press or a drop");
    }
    std::erase_if(m_hands, [&](const auto& e) { return now - e.second.seen > 1.0; });
}

}  // namespace crumb
