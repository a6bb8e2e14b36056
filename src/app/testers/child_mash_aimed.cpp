// The staying mash's own gestures and its count of what it touched, scene by scene.

#include <algorithm>
#include <cmath>

#include "app/runner/object_state.hpp"
#include "app/testers/child_mash.hpp"
#include "engine/feedback/live_things.hpp"

namespace crumb {

namespace {

constexpr const char* kLoadingScene = "LoadingScene";

bool hit(World& world, const LiveThing& thing, Vec2 screen) {
    GameObject* o = world.resolve(thing.id);
    if (!o) return false;
    if (thing.ui) return world.ui_hit(screen) == o;
    const Vec3 w = world.main_camera().screen_to_world({screen.x, screen.y, 0});
    for (Collider* c : {static_cast<Collider*>(o->get<BoxCollider>()),
                        static_cast<Collider*>(o->get<PolygonCollider>())})
        if (c && c->is_active_and_enabled() && c->contains_world_point({w.x, w.y})) return true;
    return false;
}

// What follows the finger now (a trigger too, as the icing cones are): the live
// things that drag, and the pointer's followers among the triggers in view.
std::vector<LiveThing> carried_things(World& world, HeadlessRunner& runner) {
    std::vector<LiveThing> out;
    for (const LiveThing& t : live_things(world))
        if (t.drags) out.push_back(t);
    for (GameObject* o : world.objects()) {
        auto* c = o->get<BoxCollider>();
        if (!o->active_in_hierarchy() || !c || !c->is_trigger || !c->is_active_and_enabled())
            continue;
        bool follows = false;
        for (auto& comp : o->components())
            follows =
                follows || (comp->kind() == ComponentKind::Script && !comp->is_removed() &&
                            comp->enabled() && static_cast<const Script&>(*comp).follows_pointer());
        const Vec2 at = object_state::centre(world, *o);
        if (follows && object_state::in_view(world, at))
            out.push_back({o->id(), o->name(), runner.screen_of(at), true, false});
    }
    return out;
}

}  // namespace

bool ChildMash::stay_gesture() {
    if (m_world->ad_networks().fullscreen_showing())
        return wait_frames(std::max(1L, std::lround(between(0.1, 1) * m_runner->fps())));
    note_live_things();
    // Weights out of 100: what a child who means to play the scene does next.
    const double roll = unit() * 100;
    if (roll < 10) return tap_somewhere();
    if (roll < 30) return tap_hinted();
    if (roll < 42) return tap_offered();
    if (roll < 48) return double_tap();
    if (roll < 52) return burst();
    if (roll < 57) return hold();
    if (roll < 60) return drag_to_somewhere();
    if (roll < 63) return scribble();
    if (roll < 80) return drag_to_trigger();
    if (roll < 88) return sweep();
    if (roll < 95) return drag_onto_something();
    return wait_a_little(2);
}

// What a hint hand shows: the live thing nearest the hand; one that follows the
// finger is carried to where it goes.
bool ChildMash::tap_hinted() {
    const std::vector<LiveThing> things = live_things(*m_world);
    const LiveThing* best = nullptr;
    float best_d = 3;  // world units: farther than this, the hand shows something else
    for (GameObject* hand : m_world->objects()) {
        if (!object_state::is_hint_hand(*hand) || !object_state::shown(*m_world, *hand)) continue;
        const Vec2 at = object_state::centre(*m_world, *hand);
        for (const LiveThing& t : things) {
            const Vec3 w = m_world->main_camera().screen_to_world({t.screen.x, t.screen.y, 0});
            const float d = std::hypot(w.x - at.x, w.y - at.y);
            if (d < best_d) best = &t, best_d = d;
        }
    }
    if (!best) return tap_offered();
    ++m_events;
    if (!best->drags) return tap(best->screen) && wait_a_little(0.6);
    GameObject* item = m_world->resolve(best->id);
    GameObject* onto = item ? drop_target(*m_world, *item) : nullptr;
    if (!onto) return tap(best->screen) && wait_a_little(0.6);
    const Vec2 to = m_runner->screen_of(object_state::centre(*m_world, *onto));
    const Vec3 before = position_of(best->id);
    const double seconds = std::round(between(0.3, 1) * m_runner->fps()) / m_runner->fps();
    if (!drag({best->screen, to}, seconds)) return false;
    remember_drop(best->id, before, best->screen, to);
    return wait_a_little(1);
}

// One of the things the scene offers a finger now (a button, a choice, a thing to
// carry), not any collider: a colouring part's hundreds of paint tiles would
// leave its Ok a chance in three hundred. Half the time one that calls for it
// (it pulses, wiggles: an animator plays on it), as a child's eye goes to what moves.
bool ChildMash::tap_offered() {
    std::vector<LiveThing> things = live_things(*m_world);
    if (things.empty()) return tap_something();
    std::vector<LiveThing> calling;
    for (const LiveThing& t : things) {
        GameObject* o = m_world->resolve(t.id);
        auto* animator = o ? o->get<Animator>() : nullptr;
        if (animator && animator->is_active_and_enabled()) calling.push_back(t);
    }
    if (!calling.empty() && unit() < 0.5) things.swap(calling);
    const LiveThing& t =
        things[static_cast<std::size_t>(unit() * static_cast<double>(things.size()))];
    ++m_events;
    return tap(t.screen) && wait_a_little(0.4);
}

bool ChildMash::double_tap() {
    Target t;
    const Vec2 at = pick(false, t) ? t.screen : somewhere();
    m_events += 2;
    return tap(at) && wait_frames(count(0, 4)) && tap(at) && wait_a_little(0.5);
}

// A thing that follows the finger, to the trigger it is most likely meant for (or,
// now and then, to another one), held there a moment before letting go.
bool ChildMash::drag_to_trigger() {
    const std::vector<LiveThing> carried = carried_things(*m_world, *m_runner);
    if (carried.empty()) return drag_onto_something();
    const LiveThing& from =
        carried[static_cast<std::size_t>(unit() * static_cast<double>(carried.size()))];
    GameObject* item = m_world->resolve(from.id);
    GameObject* onto = item ? drop_target(*m_world, *item) : nullptr;
    if (!onto || unit() < 0.25) {
        std::vector<GameObject*> triggers;
        for (GameObject* o : m_world->objects()) {
            if (o == item || !o->active_in_hierarchy()) continue;
            auto* c = o->get<BoxCollider>();
            if (c && c->is_trigger && c->is_active_and_enabled()) triggers.push_back(o);
        }
        if (!triggers.empty())
            onto =
                triggers[static_cast<std::size_t>(unit() * static_cast<double>(triggers.size()))];
    }
    if (!onto) return drag_to_somewhere();
    ++m_events;
    const Vec2 to = m_runner->screen_of(object_state::centre(*m_world, *onto));
    const Vec3 before = position_of(from.id);
    if (!press(from.screen)) return false;
    const long steps = std::max(1L, std::lround(between(0.3, 1) * m_runner->fps()));
    for (long i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        if (!move({from.screen.x + (to.x - from.screen.x) * k,
                   from.screen.y + (to.y - from.screen.y) * k}))
            return false;
    }
    if (!wait_frames(std::lround(between(0.2, 0.8) * m_runner->fps())) || !release()) return false;
    remember_drop(from.id, before, from.screen, to);
    return wait_a_little(1);
}

// Colouring in, wiping up: a thing that follows the finger swept row by row over
// a patch of colliders that share a tag (paint tiles, crumbs, cream spots).
bool ChildMash::sweep() {
    const std::vector<LiveThing> carried = carried_things(*m_world, *m_runner);
    std::vector<GameObject*> triggers;
    for (GameObject* o : m_world->objects()) {
        auto* c = o->get<BoxCollider>();
        if (c && c->is_active_and_enabled() && !o->tag().empty() && o->tag() != "Untagged" &&
            object_state::in_view(*m_world, object_state::centre(*m_world, *o)))
            triggers.push_back(o);
    }
    if (carried.empty() || triggers.empty()) return drag_to_trigger();
    const LiveThing& from =
        carried[static_cast<std::size_t>(unit() * static_cast<double>(carried.size()))];
    const std::string tag =
        triggers[static_cast<std::size_t>(unit() * static_cast<double>(triggers.size()))]->tag();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (GameObject* o : triggers) {
        if (o->tag() != tag) continue;
        const Vec2 c = object_state::centre(*m_world, *o);
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    // The finger holds the thing off its tip: the tip is where the finger goes plus
    // the offset from where it was picked up to the thing's own trigger, if it has one.
    GameObject* item = m_world->resolve(from.id);
    if (!item) return wait_a_little(0.5);
    const Vec3 grip = m_world->main_camera().screen_to_world({from.screen.x, from.screen.y, 0});
    Vec2 tip = {grip.x, grip.y};
    for (GameObject* child : item->transform().children()) {
        auto* c = child->get<BoxCollider>();
        if (c && c->is_active_and_enabled()) tip = object_state::centre(*m_world, *child);
    }
    // An icing cone's tip is a trigger box of its own, off the picture's centre
    // where the finger holds it.
    if (auto* c = item->get<BoxCollider>(); c && c->is_trigger && c->is_active_and_enabled()) {
        const auto outline = c->world_outline();
        if (!outline.empty()) {
            Vec2 sum{0, 0};
            for (const Vec2& p : outline) sum = {sum.x + p.x, sum.y + p.y};
            tip = {sum.x / static_cast<float>(outline.size()),
                   sum.y / static_cast<float>(outline.size())};
        }
    }
    const Vec2 offset{grip.x - tip.x, grip.y - tip.y};
    std::vector<Vec2> path{from.screen};
    // Rows no farther apart than a tile, the first and last through the patch's edges.
    const int rows = 1 + static_cast<int>(std::ceil((hi.y - lo.y) / 0.35f));
    const float step = rows > 1 ? (hi.y - lo.y) / static_cast<float>(rows - 1) : 0;
    bool leftwards = unit() < 0.5;
    for (int row = 0; row < rows; ++row) {
        const float y = hi.y - step * static_cast<float>(row);
        const float a = leftwards ? hi.x : lo.x, b = leftwards ? lo.x : hi.x;
        path.push_back(m_runner->screen_of({a + offset.x, y + offset.y}));
        path.push_back(m_runner->screen_of({b + offset.x, y + offset.y}));
        leftwards = !leftwards;
    }
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3 a = m_world->main_camera().screen_to_world({path[i - 1].x, path[i - 1].y, 0});
        const Vec3 b = m_world->main_camera().screen_to_world({path[i].x, path[i].y, 0});
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    ++m_events;
    const double seconds =
        std::round(std::clamp(length / 5.0, 1.0, 20.0) * m_runner->fps()) / m_runner->fps();
    const Vec3 before = position_of(from.id);
    if (!drag(path, seconds)) return false;
    remember_drop(from.id, before, path.front(), path.back());
    return wait_a_little(1);
}

void ChildMash::note_scene() {
    const std::string& now = m_world->scene_name();
    if (!m_stays.empty() && m_stays.back().scene == now) return;  // also one reopened
    // Another scene (the loading screen first, on the usual way on): the last one led on.
    if (!m_stays.empty()) m_stays.back().finished = true;
    if (now != kLoadingScene) m_stays.push_back({now, false, {}, {}});
}

void ChildMash::note_live_things() {
    if (m_stays.empty() || m_stays.back().scene != m_world->scene_name()) return;
    for (const LiveThing& t : live_things(*m_world)) m_stays.back().seen.insert(t.name);
}

void ChildMash::note_press(Vec2 screen) {
    if (!m_stay || m_stays.empty() || m_stays.back().scene != m_world->scene_name()) return;
    for (const LiveThing& t : live_things(*m_world)) {
        if (!hit(*m_world, t, screen)) continue;
        m_stays.back().seen.insert(t.name);
        m_stays.back().touched.insert(t.name);
    }
}

std::string ChildMash::stay_summary() const {
    std::string out;
    std::size_t finished = 0, touched = 0, seen = 0;
    for (const Stay& s : m_stays) {
        out += "; " + s.scene + (s.finished ? " finished" : " not finished") + ", touched " +
               std::to_string(s.touched.size()) + "/" + std::to_string(s.seen.size());
        finished += s.finished ? 1 : 0;
        touched += s.touched.size();
        seen += s.seen.size();
    }
    return out + "; scenes finished " + std::to_string(finished) + "/" +
           std::to_string(m_stays.size()) + ", touched " + std::to_string(touched) + "/" +
           std::to_string(seen);
}

}  // namespace crumb
