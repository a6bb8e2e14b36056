/*
 * Answers what can be seen and pressed of an object by reading its components and the main camera
 * afresh on each call. The geometry helpers (centre, bounds, picture_box) give world coordinates,
 * converting UI rectangles back from the screen, so that they can be compared with the camera's
 * view. shown and live build on them, and check compares the states made by parse_expected with
 * shown, live and the object's position. No state is kept between calls.
 */
#include "app/runner/object_state.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/log/log_text.hpp"
#include "platform/std_compat.hpp"

namespace crumb::object_state {

namespace {

// Requires the collider to be active as well as enabled, which is stricter than the function of
// the same name in object_aim.
Collider* enabled_collider(const GameObject& obj) {
    for (auto& c : obj.components()) {
        if (c->kind() != ComponentKind::BoxCollider && c->kind() != ComponentKind::PolygonCollider)
            continue;
        if (!c->is_removed() && c->is_active_and_enabled()) return static_cast<Collider*>(c.get());
    }
    return nullptr;
}

// The axis-aligned box around the outline; lo and hi stay untouched when the outline is empty.
bool box_of(const Collider& c, Vec2& lo, Vec2& hi) {
    auto outline = c.world_outline();
    if (outline.empty()) return false;
    lo = hi = outline.front();
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return true;
}

// The visible alpha of its picture, or nothing when it draws no picture.
std::optional<float> picture_alpha(const GameObject& obj) {
    // An active sprite renderer with a sprite decides first; one without a sprite falls through to
    // the UI image.
    if (auto* r = obj.get<SpriteRenderer>(); r && r->is_active_and_enabled() && r->sprite)
        return r->color.a;
    if (auto* i = obj.get<UIImage>(); i && i->is_active_and_enabled()) return i->color.a;
    return std::nullopt;
}

// Scaled down to nothing, as a jar emptied or a piece shrunk away.
bool scaled_to_nothing(const GameObject& obj) {
    // The lengths of the matrix's first two columns are the world scale along the object's x and
    // y, so a parent shrunk to nothing counts too. One flat axis is enough.
    const Affine& m = obj.transform().local_to_world();
    return Vec3(m.m[0][0], m.m[1][0], m.m[2][0]).length() < 1e-3f ||
           Vec3(m.m[0][1], m.m[1][1], m.m[2][1]).length() < 1e-3f;
}

float number_of(const std::string& w) {
    float v = 0;
    // The whole word must be consumed: "1.5x" stops at the x and is refused. The finite test is
    // needed because from_chars also accepts "inf" and "nan".
    auto [p, ec] = compat::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        throw std::invalid_argument(quote_name(w) + " is not a number");
    return v;
}

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    return buf;
}

}  // namespace

Vec2 centre(World& world, const GameObject& obj) {
    Vec2 lo, hi;
    // A collider with an empty outline has no box, so the search goes on to the UI rectangle and
    // then the position.
    if (Collider* c = enabled_collider(obj); c && box_of(*c, lo, hi))
        return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    Vec2 screen, size;
    if (world.ui_rect_on_screen(obj, screen, size)) {
        Vec3 w = world.main_camera().screen_to_world({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
    Vec3 p = obj.transform().position();
    return {p.x, p.y};
}

bool in_view(World& world, Vec2 p) {
    const Camera& cam = world.main_camera();
    const Vec3 c = cam.game_object().transform().position();
    // orthographic_size is half the view's height: with size 5 and aspect 1.5 the view reaches 7.5
    // to either side and 5 up and down. Points exactly on the edge count as in view.
    const float hh = cam.orthographic_size, hw = hh * cam.aspect;
    return p.x >= c.x - hw && p.x <= c.x + hw && p.y >= c.y - hh && p.y <= c.y + hh;
}

bool picture_box(World& world, const GameObject& obj, Vec2& lo, Vec2& hi) {
    auto* r = obj.get<SpriteRenderer>();
    if (r && r->is_active_and_enabled() && r->sprite) {
        // A positive size on the renderer overrides the sprite's own, separately for width and
        // height. Halved, because the corners are laid out around the object's origin.
        const float w = (r->size.x > 0 ? r->size.x : r->sprite->width) / 2;
        const float h = (r->size.y > 0 ? r->size.y : r->sprite->height) / 2;
        // Starts inside out, so that the first corner sets both ends.
        lo = {1e9f, 1e9f};
        hi = {-1e9f, -1e9f};
        // All four corners are transformed because the object may be rotated: a 2 by 2 picture
        // turned by 45 degrees needs a box about 2.83 wide.
        for (const Vec3 corner : {Vec3{-w, -h, 0}, Vec3{w, -h, 0}, Vec3{-w, h, 0}, Vec3{w, h, 0}}) {
            const Vec3 p = obj.transform().transform_point(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return true;
    }
    Vec2 screen, size;
    if (!world.ui_rect_on_screen(obj, screen, size)) return false;
    const Camera& cam = world.main_camera();
    Vec3 a = cam.screen_to_world({screen.x - size.x / 2, screen.y - size.y / 2, 0});
    Vec3 b = cam.screen_to_world({screen.x + size.x / 2, screen.y + size.y / 2, 0});
    // Sorted per axis, so lo is the lower corner whichever way the conversion maps the two points.
    lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
    hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
    return true;
}

namespace {

// Whether any of its picture lies in the view: a sliver at an edge is seen.
bool picture_in_view(World& world, const GameObject& obj) {
    Vec2 lo, hi;
    // Without a box to test, the centre point stands in for the picture.
    if (!picture_box(world, obj, lo, hi)) return in_view(world, centre(world, obj));
    const Camera& cam = world.main_camera();
    const Vec3 c = cam.game_object().transform().position();
    const float hh = cam.orthographic_size, hw = hh * cam.aspect;
    // Strict comparisons: a picture that merely touches the view's edge from outside is not seen.
    return hi.x > c.x - hw && lo.x < c.x + hw && hi.y > c.y - hh && lo.y < c.y + hh;
}

}  // namespace

bool shown(World& world, const GameObject& obj) {
    if (!obj.active_in_hierarchy()) return false;
    if (scaled_to_nothing(obj)) return false;
    // An object that draws no picture has no alpha and is therefore not shown, even if it is
    // active and in view.
    const auto alpha = picture_alpha(obj);
    return alpha && *alpha > 0.01f && picture_in_view(world, obj);
}

bool live(World& world, const GameObject& obj) {
    if (!obj.active_in_hierarchy()) return false;
    // A sprite button switched off keeps its collider but answers nothing.
    auto* sprite_button = obj.get<SpriteButton>();
    // A sprite button can veto the collider, but a usable UI button counts by itself, with or
    // without one.
    bool takes_press = enabled_collider(obj) != nullptr &&
                       (!sprite_button || sprite_button->is_active_and_enabled());
    if (auto* b = obj.get<UIButton>(); b && b->is_active_and_enabled() && b->interactable)
        takes_press = true;
    // Tests the centre, where shown tests the whole picture: an object with just its edge in view
    // can be shown and still not live.
    return takes_press && in_view(world, centre(world, obj));
}

bool bounds(World& world, const GameObject& obj, Vec2& lo, Vec2& hi) {
    // Once there is an enabled collider it decides alone: an empty outline gives false without
    // trying the UI rectangle.
    if (Collider* c = enabled_collider(obj)) return box_of(*c, lo, hi);
    Vec2 screen, size;
    if (world.ui_rect_on_screen(obj, screen, size)) {
        const Camera& cam = world.main_camera();
        Vec3 a = cam.screen_to_world({screen.x - size.x / 2, screen.y - size.y / 2, 0});
        Vec3 b = cam.screen_to_world({screen.x + size.x / 2, screen.y + size.y / 2, 0});
        lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
        hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
        return true;
    }
    return false;
}

bool is_hint_hand(const GameObject& obj) {
    // "hand", "hand (1)", "hand_idle", "indicator3", but not "handle". Asked of
    // every object every frame: the words' lengths are known beforehand.
    static constexpr std::string_view kWords[] = {"indicator", "hand"};
    const std::string& n = obj.name();
    // Rejects most names on their first letter before the words are compared. The match is
    // case-sensitive.
    if (n.empty() || (n[0] != 'i' && n[0] != 'h')) return false;
    for (std::string_view word : kWords) {
        if (n.starts_with(word) &&
            (n.size() == word.size() || !std::isalpha(static_cast<unsigned char>(n[word.size()]))))
            return true;
    }
    return false;
}

// Reads the words left to right into a list of states that must all hold, so "shown at 3 4" gives
// two.
std::vector<Expected> parse_expected(const std::vector<std::string>& words) {
    using K = Expected::Kind;
    std::vector<Expected> states;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        Expected e;
        if (w == "alive")
            e.kind = K::Alive;
        else if (w == "gone")
            e.kind = K::Gone;
        else if (w == "shown")
            e.kind = K::Shown;
        else if (w == "hidden")
            e.kind = K::Hidden;
        else if (w == "live")
            e.kind = K::Live;
        else if (w == "dead")
            e.kind = K::Dead;
        else if (w == "at") {
            if (i + 2 >= words.size()) throw std::invalid_argument("\"at\" takes X and Y");
            e.kind = K::At;
            e.at = {number_of(words[i + 1]), number_of(words[i + 2])};
            // Steps over the words used; the loop's own ++i passes the last one. For "at 3 4
            // within 0.5", i goes from 0 to 2, then to 4, and the loop ends at 5.
            i += 2;
            if (i + 1 < words.size() && words[i + 1] == "within") {
                if (i + 2 >= words.size())
                    throw std::invalid_argument("\"within\" takes a distance");
                e.within = number_of(words[i + 2]);
                if (e.within < 0) throw std::invalid_argument("a distance is not negative");
                i += 2;
            }
        } else {
            throw std::invalid_argument("unknown state " + quote_name(w) +
                                        " (alive, gone, shown, hidden, live, dead, at X Y "
                                        "[within D])");
        }
        states.push_back(e);
    }
    // An empty list would make check succeed without testing anything, so it is refused here.
    if (states.empty()) throw std::invalid_argument("no state to expect");
    return states;
}

// Stops at the first state that does not hold, so the order of the words decides which mismatch is
// reported. A null obj is valid input and means there is no active object.
std::string check(World& world, const GameObject* obj, const std::vector<Expected>& states) {
    using K = Expected::Kind;
    for (const Expected& e : states) {
        switch (e.kind) {
            case K::Alive:
                if (!obj) return "gone (no active object)";
                break;
            case K::Gone:
                if (obj) return "alive";
                break;
            case K::Shown:
            case K::Hidden: {
                const bool is_shown = obj && shown(world, *obj);
                // One comparison serves both kinds: for Hidden the right side is false, so an
                // object that is not shown matches.
                if (is_shown == (e.kind == K::Shown)) break;
                if (!obj) return "hidden (no active object)";
                if (is_shown) return "shown";
                // Works out why shown said no by repeating its tests; being outside the view is
                // what remains when the others do not apply.
                const auto alpha = picture_alpha(*obj);
                if (!alpha) return "hidden (no picture drawn)";
                if (*alpha <= 0.01f) return "hidden (transparent)";
                if (scaled_to_nothing(*obj)) return "hidden (scaled to nothing)";
                return "hidden (outside the view)";
            }
            case K::Live:
            case K::Dead: {
                const bool is_live = obj && live(world, *obj);
                if (is_live == (e.kind == K::Live)) break;
                if (!obj) return "dead (no active object)";
                if (is_live) return "live";
                // With the centre in view, the missing part must be something that takes the
                // press.
                return in_view(world, centre(world, *obj)) ? "dead (takes no press)"
                                                           : "dead (outside the view)";
            }
            case K::At: {
                if (!obj) return "gone (no active object)";
                // Measures from the transform's position, not from centre(), and ignores z. For
                // "at 3 4 within 0.5", an object at 3.3 4.3 is about 0.42 away and passes.
                const Vec3 p = obj->transform().position();
                const float dx = p.x - e.at.x, dy = p.y - e.at.y;
                if (std::sqrt(dx * dx + dy * dy) > e.within)
                    return "at " + num(p.x) + " " + num(p.y);
                break;
            }
        }
    }
    return {};
}

}  // namespace crumb::object_state
