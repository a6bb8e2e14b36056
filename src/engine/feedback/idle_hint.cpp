#include "engine/feedback/idle_hint.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/feedback/live_things.hpp"
#include "engine/scene/world.hpp"
#include "platform/std_compat.hpp"

namespace crumb {

namespace {

constexpr std::string_view kTemplate = "hand_idle";
// The picture's fingertip lies up and to the left of its centre, in canvas units
// of its 72-unit size; the hand is placed so the tip touches the point.
constexpr Vec2 kTipToCentre{22.6f, -20.5f};

double smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

GameObject* child_named(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (GameObject* c : root.transform().children())
        if (GameObject* f = child_named(*c, name)) return f;
    return nullptr;
}

const Canvas* canvas_on(const GameObject& o) {
    return o.get<Canvas>();
}

}  // namespace

void IdleHint::scene_opened() {
    m_shown = false;
    m_hand_root = 0;
    m_target = m_drop = 0;
    m_idle_since = -1;  // set on the scene's first frame
}

void IdleHint::pressed(World& world, bool reached) {
    if (m_idle_seconds < 0) return;
    if (m_shown) hide(world, "touched");
    if (reached) m_idle_since = world.time();
}

bool IdleHint::quiet(World& world) const {
    // Times when a hint would be in the way or could not be followed.
    return world.pointer().held || world.parental_gate() ||
           world.ad_networks().fullscreen_showing() || m_scene_hints.showing(world);
}

void IdleHint::frame(World& world) {
    if (!m_read_settings) {
        m_read_settings = true;
        const std::string s = world.setting("feedback.idle_seconds");
        double v = 0;
        if (!s.empty() && compat::from_chars(s.data(), s.data() + s.size(), v).ec == std::errc() &&
            v > 0)
            m_idle_seconds = v;
    }
    if (m_idle_seconds < 0) return;
    const double now = world.time();
    if (m_idle_since < 0) m_idle_since = now;
    if (quiet(world)) {
        if (m_shown) hide(world, "the scene's own hint");
        m_idle_since = now;
        return;
    }
    if (!m_shown) {
        if (now - m_idle_since >= m_idle_seconds) show(world);
        if (!m_shown) return;
    }
    // Follow the thing (it may still be sliding) and end when it stops being live.
    GameObject* target = world.resolve(m_target);
    LiveThing thing;
    bool live = false;
    if (target)
        for (const LiveThing& t : live_things(world))
            if (t.id == m_target) thing = t, live = true;
    if (!live) return hide(world, "nothing to point at");
    const double t = now - m_shown_at;
    const double length = m_drop ? kCarryFrom + kCarry + kCarryHold : kTapShow;
    if (t >= length + kFadeOut) return hide(world, "done");
    float alpha = static_cast<float>(std::min(1.0, t / kFadeIn));
    if (t > length) alpha = static_cast<float>(1 - (t - length) / kFadeOut);
    Vec2 at = thing.screen;
    if (GameObject* drop = m_drop ? world.resolve(m_drop) : nullptr) {
        Vec2 to;
        if (collider_centre(*drop, true, to)) {
            const Vec3 s = world.main_camera().world_to_screen({to.x, to.y, 0});
            const float k = static_cast<float>(smooth((t - kCarryFrom) / kCarry));
            at = {at.x + (s.x - at.x) * k, at.y + (s.y - at.y) * k};
        }
    } else {
        // A tap: the finger dips onto the thing and lifts, twice a second or so.
        const float lift = static_cast<float>(std::fabs(std::sin(t * 3.6)));
        at.y += lift * 0.035f * world.screen_size().y;
    }
    place(world, at, alpha);
}

void IdleHint::show(World& world) {
    auto things = live_things(world);
    if (things.empty()) {
        m_idle_since = world.time();
        return;
    }
    // Content's first choices, then things to carry, then the rest; in turn among equals.
    const auto first = setting_list(world, "hint.first");
    auto rank = [&](const LiveThing& t) {
        if (std::find(first.begin(), first.end(), t.name) != first.end()) return 0;
        return t.drags ? 1 : 2;
    };
    int best = 3;
    for (const LiveThing& t : things) best = std::min(best, rank(t));
    std::erase_if(things, [&](const LiveThing& t) { return rank(t) != best; });
    const LiveThing& pick = things[m_turn++ % things.size()];
    GameObject* obj = world.resolve(pick.id);
    GameObject* drop = pick.drags && obj ? drop_target(world, *obj) : nullptr;

    GameObject* root = world.resolve(m_hand_root);
    if (!root) {
        root = world.instantiate(kTemplate, nullptr);
        if (!root) {
            m_idle_seconds = -1;  // no hand in this content: the hint stays off
            return;
        }
        m_hand_root = root->id();
    }
    root->set_active(true);
    m_shown = true;
    m_shown_at = world.time();
    m_target = pick.id;
    m_drop = drop ? drop->id() : 0;
    world.trace("hint", drop ? "idle hand: carry " + pick.name + " to " + drop->name()
                             : "idle hand: tap " + pick.name);
    place(world, pick.screen, 0);
}

void IdleHint::hide(World& world, std::string_view why) {
    m_shown = false;
    m_idle_since = world.time();
    if (GameObject* root = world.resolve(m_hand_root)) root->set_active(false);
    world.trace("hint", "idle hand hidden (" + std::string(why) + ")");
}

void IdleHint::place(World& world, Vec2 screen, float alpha) {
    GameObject* root = world.resolve(m_hand_root);
    if (!root) return;
    GameObject* hand = child_named(*root, kTemplate);
    const Canvas* canvas = canvas_on(*root);
    if (!hand || !canvas) return;
    // Canvas units are the reference rectangle fitted into the screen.
    const Vec2 s = world.screen_size();
    const float aspect = canvas->reference_size.x / canvas->reference_size.y;
    const float h = s.x / s.y > aspect ? s.y : s.x / aspect;
    const float scale = h / canvas->reference_size.y;
    hand->transform().set_local_position({(screen.x - s.x / 2) / scale + kTipToCentre.x,
                                          (screen.y - s.y / 2) / scale + kTipToCentre.y, 0});
    if (auto* image = hand->get<UIImage>()) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace crumb
