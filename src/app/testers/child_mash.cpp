/*
 * Plays random finger input into a running game for a span of simulated time and warns about
 * trouble it meets. `play` runs one gesture to its end, then looks for things dragged out of
 * reach, things parked at the picture's edge, and scenes with nothing to touch or no way on.
 * Gestures aim with `pick` or `somewhere` and act through small wrappers that trace each step
 * before handing it to the runner. A false from the runner travels back up and ends `play`.
 * `m_reported` holds each finding by scene and name, so it is logged once.
 */
#include "app/testers/child_mash.hpp"

#include <algorithm>
#include <cstdio>

namespace crumb {

namespace {

// The box is preferred; the polygon is tried when there is no box or the box is inactive. Null
// means a finger has nothing to hit on this object.
Collider* live_collider(const GameObject& obj) {
    Collider* c = obj.get<BoxCollider>();
    if (!c || !c->is_active_and_enabled()) c = obj.get<PolygonCollider>();
    return c && c->is_active_and_enabled() && !c->is_removed() ? c : nullptr;
}

std::string point(Vec3 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f, %.2f", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return buf;
}

}  // namespace

// The value before the division is below 2^27, so the result lies in [0, 1). `pick` relies on
// that: a result of 1 would index one past the end of its list.
double ChildMash::unit() {
    return static_cast<double>(m_random() >> 5) / 134217728.0;  // 27 random bits
}

bool ChildMash::play(HeadlessRunner& runner, World& world, double seconds) {
    m_runner = &runner;
    m_world = &world;
    m_end = world.time() + seconds;
    // Drops and scene clocks start afresh, but `m_reported` is kept, so a second call does not
    // repeat earlier warnings.
    m_drops.clear();
    m_scene = world.scene_name();
    m_touchable_since = m_scene_since = world.time();
    m_scene_changed = false;
    // Summed frame steps can stop a hair short of `m_end`. The tolerance keeps one more gesture
    // from starting when no whole frame is left.
    while (world.time() < m_end - 1e-6) {
        if (m_stay) note_scene();
        if (!(m_stay ? stay_gesture() : gesture())) return false;
        check_drops();
        check_slivers();
        check_stuck();
    }
    return true;
}

// One call is one gesture, pauses included. Under a full-screen ad it waits at least one frame, so
// that simulated time moves on.
bool ChildMash::gesture() {
    // A full-screen ad covers the game; the child watches (or taps it in vain).
    if (m_world->input_overlay() == World::InputOverlay::FullscreenAd)
        return wait_frames(std::max(1L, std::lround(between(0.1, 1) * m_runner->fps())));
    // Weights of what a child does next, out of 100.
    const double roll = unit() * 100;
    // The thresholds are running totals: a roll of 50 fails 18 and 46 and lands in `burst`, whose
    // share is 54 - 46 = 8. The back key gets half a point, and the last 7.5 are a plain pause.
    if (roll < 18) return tap_somewhere();
    if (roll < 46) return tap_something();
    if (roll < 54) return burst();
    if (roll < 62) return hold();
    if (roll < 71) return drag_to_somewhere();
    if (roll < 77) return scribble();
    if (roll < 92) return drag_onto_something();
    if (roll < 92.5) {
        ++m_events;
        return back() && wait_a_little(0.5);
    }
    return wait_a_little(3);
}

// Rounded to whole frames and held at zero once the end has passed: 0.5 s left at 60 frames a
// second gives 30.
long ChildMash::frames_left() const {
    return std::max(0L, std::lround((m_end - m_world->time()) * m_runner->fps()));
}

bool ChildMash::wait_a_little(double most) {
    return wait_frames(std::lround(between(0, most) * m_runner->fps()));
}

// Waits are cut to the time left, and a wait of no frames counts as success. The cut comes before
// the trace, so the line carries the shortened count. Drags are handed over at full length and may
// run past the end.
bool ChildMash::wait_frames(long frames) {
    frames = std::min(frames, frames_left());
    if (frames <= 0) return true;
    trace("frames " + std::to_string(frames));
    for (long i = 0; i < frames; ++i)
        if (!m_runner->next_frame()) return false;
    return true;
}

void ChildMash::trace(const std::string& line) {
    if (m_world->stream_log().tracing("mash")) m_world->trace("mash", line);
}

// Traces give world units, not pixels, at a fixed depth of zero.
std::string ChildMash::world_text(Vec2 screen) const {
    Vec3 w = m_world->main_camera().screen_to_world({screen.x, screen.y, 0});
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f %.4f", static_cast<double>(w.x), static_cast<double>(w.y));
    return buf;
}

// The trace line is written first, so it stands ahead of any engine events the tap sets off.
// `press`, `move` and `release` keep the same order.
bool ChildMash::tap(Vec2 screen) {
    trace("tap-at " + world_text(screen));
    note_press(screen);
    return m_runner->tap_at(screen);
}

bool ChildMash::press(Vec2 screen) {
    trace("press-at " + world_text(screen));
    note_press(screen);
    return m_runner->press_at(screen);
}

bool ChildMash::move(Vec2 screen) {
    trace("move-at " + world_text(screen));
    return m_runner->move_to(screen);
}

bool ChildMash::release() {
    trace("release");
    return m_runner->release_pointer();
}

bool ChildMash::drag(const std::vector<Vec2>& path, double seconds) {
    // Tested here as well as in `trace`, so that the text for a long path is not built when nobody
    // reads it.
    if (m_world->stream_log().tracing("mash")) {
        std::string line = "drag-path";
        for (Vec2 p : path) line += " " + world_text(p);
        char buf[32];
        std::snprintf(buf, sizeof buf, " %.4f", seconds);
        trace(line + buf);
    }
    if (!path.empty()) note_press(path.front());
    return m_runner->drag_along(path, seconds);
}

bool ChildMash::back() {
    trace("key back");
    return m_runner->back_key();
}

bool ChildMash::tap_somewhere() {
    ++m_events;
    return tap(somewhere()) && wait_a_little(0.4);
}

bool ChildMash::tap_something() {
    Target t;
    // `tap_somewhere` counts its own event, so the fallback must leave before `m_events` is raised
    // or one tap would count twice.
    if (!pick(false, t)) return tap_somewhere();
    ++m_events;
    return tap(t.screen) && wait_a_little(0.4);
}

bool ChildMash::burst() {
    // The same spot again and again, or all over the place, a frame or two apart.
    const int taps = count(2, 6);
    const bool same_spot = unit() < 0.5;
    Target t;
    // Picked once for the same-spot case: the finger stays at that screen point even if the target
    // moves away under it.
    const bool on_target = pick(false, t);
    Vec2 at = on_target ? t.screen : somewhere();
    for (int i = 0; i < taps; ++i) {
        ++m_events;
        // A new pick for each tap, since the tap before may have moved or removed things. With
        // targets about, six taps in ten aim at one.
        if (!same_spot) at = pick(false, t) && unit() < 0.6 ? t.screen : somewhere();
        if (!tap(at) || !wait_frames(count(0, 2))) return false;
    }
    return wait_a_little(0.5);
}

bool ChildMash::hold() {
    Target t;
    const Vec2 at = unit() < 0.7 && pick(false, t) ? t.screen : somewhere();
    ++m_events;
    if (!press(at)) return false;
    const long frames = std::lround(between(0.5, 2.5) * m_runner->fps());
    // In stay mode the back key is left out, as it could leave the scene. Otherwise one hold in
    // twenty is split around it: 61 frames become 30 before the key and 30 after.
    if (!m_stay && unit() < 0.05) {
        // The other hand finds the back key while this one holds on.
        ++m_events;
        if (!wait_frames(frames / 2) || !back() || !wait_frames(frames - frames / 2 - 1))
            return false;
    } else if (!wait_frames(frames)) {
        return false;
    }
    return release() && wait_a_little(0.4);
}

bool ChildMash::drag_to_somewhere() {
    Target from;
    // Asks for colliders alone, so UI buttons are tapped but not chosen as the start of a drag.
    if (!pick(true, from)) return tap_somewhere();
    ++m_events;
    std::vector<Vec2> path{from.screen};
    for (int i = count(1, 3); i > 0; --i) path.push_back(somewhere());
    // Whole frames, so that the traced line replays the same steps.
    const double seconds = std::round(between(0.2, 1.5) * m_runner->fps()) / m_runner->fps();
    // Must be read before the drag: `remember_drop` compares it with where the object ends up.
    const Vec3 before = position_of(from.id);
    if (!drag(path, seconds)) return false;
    remember_drop(from.id, before, path.front(), path.back());
    return wait_a_little(0.5);
}

bool ChildMash::scribble() {
    // Back and forth around where it started, for a few seconds: colouring in.
    Target from;
    if (!pick(true, from)) return tap_somewhere();
    ++m_events;
    const Vec3 start = m_world->main_camera().screen_to_world({from.screen.x, from.screen.y, 0});
    std::vector<Vec2> path{from.screen};
    // Each point is offset from `start`, not from the point before, so the scribble stays within 3
    // units sideways and 2 up or down and does not wander off.
    for (int i = count(4, 14); i > 0; --i) {
        const Vec2 near{start.x + static_cast<float>(between(-3, 3)),
                        start.y + static_cast<float>(between(-2, 2))};
        path.push_back(m_runner->screen_of(near));
    }
    const double seconds = std::round(between(1.5, 6) * m_runner->fps()) / m_runner->fps();
    const Vec3 before = position_of(from.id);
    if (!drag(path, seconds)) return false;
    remember_drop(from.id, before, path.front(), path.back());
    return wait_a_little(0.5);
}

bool ChildMash::drag_onto_something() {
    Target from, onto;
    if (!pick(true, from)) return tap_somewhere();
    // With a single collider in view both picks give the same object, and a drag onto itself would
    // go nowhere.
    if (!pick(true, onto) || onto.id == from.id) return drag_to_somewhere();
    ++m_events;
    const double seconds = std::round(between(0.2, 1.2) * m_runner->fps()) / m_runner->fps();
    const Vec3 before = position_of(from.id);
    if (unit() < 0.7) {
        if (!drag({from.screen, onto.screen}, seconds)) return false;
    } else {
        // The child keeps holding it over the target for a while before letting go.
        if (!press(from.screen)) return false;
        const long steps = std::max(1L, std::lround(seconds * m_runner->fps()));
        // `k` runs from 1/steps to exactly 1, so the last move lands on the target: 0.2 s at 60
        // frames a second makes 12 steps of a twelfth each.
        for (long i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            if (!move({from.screen.x + (onto.screen.x - from.screen.x) * k,
                       from.screen.y + (onto.screen.y - from.screen.y) * k}))
                return false;
        }
        if (!wait_frames(std::lround(between(0.2, 1.5) * m_runner->fps())) || !release())
            return false;
    }
    remember_drop(from.id, before, from.screen, onto.screen);
    return wait_a_little(0.5);
}

// Gives at most one target per active object, its collider being tried before its UI button. The
// list is built from the current state at each call, so it should not be kept across frames.
std::vector<ChildMash::Target> ChildMash::targets(bool colliders_only) const {
    std::vector<Target> out;
    const Rect picture = view();
    for (GameObject* o : m_world->objects()) {
        if (!o->active_in_hierarchy()) continue;
        Rect r;
        // With the picture ending at x = 10 and a collider from 8 to 14, the aim is (8 + 10) / 2 =
        // 9; the collider's own middle, 11, would be off the picture.
        if (live_collider(*o) && bounds_of(*o, r) && r.overlaps(picture)) {
            // Aim at the part of the collider that is on the picture.
            Vec2 centre{(std::max(r.x0, picture.x0) + std::min(r.x1, picture.x1)) / 2,
                        (std::max(r.y0, picture.y0) + std::min(r.y1, picture.y1)) / 2};
            out.push_back({o->id(), m_runner->screen_of(centre), true});
            continue;
        }
        if (colliders_only) continue;
        // The button must also be what a hit test at its centre returns, so one covered by
        // something else is not offered.
        auto* button = o->get<UIButton>();
        Vec2 centre, size;
        if (button && button->enabled() && m_world->ui_rect_on_screen(*o, centre, size) &&
            m_world->on_picture(centre) && m_world->ui_hit(centre) == o)
            out.push_back({o->id(), centre, false});
    }
    return out;
}

bool ChildMash::pick(bool colliders_only, Target& out) {
    std::vector<Target> all = targets(colliders_only);
    if (all.empty()) return false;
    out = all[static_cast<std::size_t>(unit() * static_cast<double>(all.size()))];
    return true;
}

ChildMash::Rect ChildMash::view() const {
    Camera& cam = m_world->main_camera();
    const Vec3 c = cam.game_object().transform().position();
    // `orthographic_size` is half the height: a size of 5 with an aspect of 1.5 gives a picture 15
    // wide and 10 high.
    const float h = cam.orthographic_size, w = h * cam.aspect;
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

Vec2 ChildMash::somewhere() {
    // A 16:9 phone leaves bars of about a tenth of the picture's width on either
    // side, a 4:3 tablet of about a sixteenth of its height above and below.
    // Fingers land there too.
    const Rect v = view();
    // The range is widened, not moved, so such a point may still fall on the picture. On a picture
    // 15 by 10 it grows by 1.5 at each side and 0.6 above and below.
    const bool on_bars = unit() < 0.15;
    const float gx = on_bars ? (v.x1 - v.x0) * 0.1f : 0, gy = on_bars ? (v.y1 - v.y0) * 0.06f : 0;
    const Vec2 world{static_cast<float>(between(v.x0 - gx, v.x1 + gx)),
                     static_cast<float>(between(v.y0 - gy, v.y1 + gy))};
    return m_runner->screen_of(world);
}

// Gives the upright box around the collider's outline, in world units. On false `out` is left
// untouched, so callers must test the result first.
bool ChildMash::bounds_of(const GameObject& obj, Rect& out) const {
    Collider* c = live_collider(obj);
    if (!c) return false;
    auto outline = c->world_outline();
    if (outline.empty()) return false;
    out = {outline[0].x, outline[0].y, outline[0].x, outline[0].y};
    for (Vec2 p : outline) {
        out.x0 = std::min(out.x0, p.x), out.x1 = std::max(out.x1, p.x);
        out.y0 = std::min(out.y0, p.y), out.y1 = std::max(out.y1, p.y);
    }
    return true;
}

Vec3 ChildMash::position_of(ObjectId id) const {
    GameObject* o = m_world->resolve(id);
    return o ? o->transform().position() : Vec3{};
}

void ChildMash::remember_drop(ObjectId id, Vec3 before, Vec2 pressed_at, Vec2 let_go_at) {
    GameObject* o = m_world->resolve(id);
    if (!o) return;
    // Only an object that went with the pointer was dragged by the child; one the
    // game moved meanwhile (a button sliding away) is the game's business.
    Camera& cam = m_world->main_camera();
    // Compares the object's movement with the pointer's. If the pointer went 3 units right and the
    // object 3.02, the difference of 0.02 is within 0.05 and the drop is kept; an object that
    // stayed put differs by 3 and is ignored.
    const Vec3 a = cam.screen_to_world({pressed_at.x, pressed_at.y, 0});
    const Vec3 b = cam.screen_to_world({let_go_at.x, let_go_at.y, 0});
    const Vec3 now = o->transform().position();
    const float dx = (now.x - before.x) - (b.x - a.x), dy = (now.y - before.y) - (b.y - a.y);
    if (std::fabs(dx) > 0.05f || std::fabs(dy) > 0.05f) return;
    m_drops.push_back({id, now, m_world->time() + kLostSeconds});
}

void ChildMash::check_drops() {
    const double now = m_world->time();
    // Each drop is judged once, when it falls due, and then forgotten whether or not it led to a
    // warning.
    std::erase_if(m_drops, [&](const DropCheck& d) {
        if (d.due > now) return false;
        GameObject* o = m_world->resolve(d.id);
        Rect r;
        // Lost: still where the child left it (the game did not take it anywhere),
        // still meant to be touched, and wholly off the picture.
        if (o && o->active_in_hierarchy() && bounds_of(*o, r) && !r.overlaps(view())) {
            Vec3 p = o->transform().position();
            const bool still = std::fabs(p.x - d.at.x) < 1e-3f && std::fabs(p.y - d.at.y) < 1e-3f;
            // `still` is tested first so that an object the game has moved does not use up its one
            // report. Objects sharing a name in a scene share that report.
            if (still && m_reported.insert({m_world->scene_name(), o->name()}).second)
                m_world->log().warning("mash: \"" + o->name() +
                                       "\" was dragged off the picture to " + point(p) +
                                       " and left there, out of reach");
        }
        return true;
    });
}

void ChildMash::scene_opened() {
    // The flag catches a scene reopened under the same name, which the name comparison in
    // `check_stuck` would miss.
    m_scene_changed = true;
}

void ChildMash::check_slivers() {
    // Something pressable parked so that only a sliver of it reaches onto the
    // picture (now and then: a pulse may swell it): a finger at the very edge still
    // presses it, though it is meant to be out of view until it slides in.
    const Rect v = view();
    const double now = m_world->time();
    // Collects the objects that still qualify in this pass; records of the others are dropped at
    // the end, so their rest starts anew if they come back.
    std::vector<ObjectId> seen;
    for (GameObject* o : m_world->objects()) {
        if (!o->active_in_hierarchy()) continue;
        Collider* c = live_collider(*o);
        Rect r;
        if (!c || c->is_trigger || !bounds_of(*o, r)) continue;
        if (r.x0 >= v.x0 && r.x1 <= v.x1 && r.y0 >= v.y0 && r.y1 <= v.y1) continue;  // inside
        bool pressable = o->get<SpriteButton>() != nullptr;
        for (auto& comp : o->components())
            pressable = pressable || (comp->kind() == ComponentKind::Script && comp->enabled());
        if (!pressable) continue;
        seen.push_back(o->id());
        const Vec3 p = o->transform().position();
        // `try_emplace` leaves an existing record alone, so the time at rest keeps growing until
        // the object moves by more than a thousandth of a unit.
        auto [it, fresh] = m_slivers.try_emplace(o->id(), AtRest{p, now, 0});
        AtRest& rest = it->second;
        if (!fresh && (std::fabs(rest.at.x - p.x) > 1e-3f || std::fabs(rest.at.y - p.y) > 1e-3f))
            rest = {p, now, 0};
        // Overlap along each axis, negative when the object is wholly off on that side. An object
        // from 9.9 to 12 against an edge at 10 gives 0.1.
        const float ox = std::min(r.x1, v.x1) - std::max(r.x0, v.x0);
        const float oy = std::min(r.y1, v.y1) - std::max(r.y0, v.y0);
        // Wider than a sliver on both sides means it is meant to be seen.
        if (ox >= kSliver && oy >= kSliver) {
            // Rules the object out for as long as it rests here: later passes can only raise
            // `widest`, and the test below turns away values from `kSliver` up.
            rest.widest = kSliver;
            continue;
        }
        // Keeps the largest overlap seen during the rest, so a pulsing object is judged at its
        // most swollen.
        rest.widest = std::max(rest.widest, std::min(ox, oy));
        // Merely touching the edge is out of reach: no pixel lies beyond it.
        if (now - rest.since < kSliverSeconds || rest.widest <= 1e-3f || rest.widest >= kSliver)
            continue;
        if (m_reported.insert({m_world->scene_name(), o->name() + " (sliver)"}).second) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(rest.widest));
            m_world->log().warning("mash: \"" + o->name() + "\" rests all but off the picture at " +
                                   point(p) + ", " + buf +
                                   " of it on it, where a finger at the edge still presses it");
        }
    }
    std::erase_if(m_slivers, [&](const auto& e) {
        return std::find(seen.begin(), seen.end(), e.first) == seen.end();
    });
}

// Runs two clocks: one from the scene's opening, one from the last moment something could be
// touched. Both restart on a scene change, and drops from the old scene are thrown away.
void ChildMash::check_stuck() {
    const double now = m_world->time();
    if (m_scene_changed || m_world->scene_name() != m_scene) {
        m_scene_changed = false;
        m_scene = m_world->scene_name();
        m_touchable_since = m_scene_since = now;
        m_drops.clear();
        return;
    }
    // Comes before the look at targets, because a scene can offer plenty to touch and still lead
    // nowhere.
    if (now - m_scene_since >= kNoWayOnSeconds &&
        m_reported.insert({m_scene, "(no way on)"}).second)
        m_world->log().warning("mash: no way on from \"" + m_scene + "\" found in " +
                               std::to_string(static_cast<int>(kNoWayOnSeconds)) + " s");
    if (!targets(false).empty()) {
        m_touchable_since = now;
        return;
    }
    if (now - m_touchable_since >= kStuckSeconds &&
        m_reported.insert({m_scene, "(nothing to touch)"}).second) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", kStuckSeconds);
        m_world->log().warning("mash: nothing to touch in \"" + m_scene + "\" for " + buf + " s");
    }
}

}  // namespace crumb
