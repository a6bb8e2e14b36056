/*
 * Turns the frame's pointer state into presses, drags and taps, and finds which interface element
 * or collider lies under a screen point. handle_input() gives way to a parental gate or a
 * full-screen ad first; otherwise a press is offered to the interface through ui_hit(), and to the
 * colliders through pick_at() only if no element takes it. What was pressed is kept as an id until
 * release and resolved again at each use, since the object may be gone by then. ui_hit() depends
 * on ui_rect_on_screen() to bring canvas units to screen units.
 */
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>

namespace crumb {

// --- pointer ---------------------------------------------------------------------------

bool World::ui_input_allowed() const {
    bool any = false;
    for (GameObject* o : m_order) {
        if (auto* es = o->get<EventSystem>()) {
            any = true;
            if (es->is_active_and_enabled()) return true;
        }
    }
    // A scene with no EventSystem at all still takes interface input; once there is one, at least
    // one must be active and enabled.
    return !any;
}

void World::handle_input() {
    switch (input_overlay()) {
        case InputOverlay::ParentalGate:
            parental_gate_input();
            return;
        case InputOverlay::FullscreenAd:
            return;
        case InputOverlay::None:
            break;
    }
    const PointerState& p = m_pointer;
    Vec2 screen{p.position.x, p.position.y};
    // Nothing is drawn on the bars, so nothing parked out there (a "next" button
    // waiting to slide in) may be pressed through them.
    const bool on = (p.pressed || p.released) && on_picture(screen);
    if (p.pressed) {
        m_pressed_object = 0;
        m_pressed_ui = 0;
        GameObject* ui = on && ui_input_allowed() ? ui_hit(screen) : nullptr;
        bool reached = false;
        // An element under the finger keeps the press from the colliders behind it even when it
        // has no button or its button cannot be used.
        if (ui) {
            m_pressed_ui = ui->id();
            auto* b = ui->get<UIButton>();
            reached = b && b->enabled() && b->interactable;
            if (b && !reached) m_tap_answer.unanswered(*this, screen, ui);
        } else if (Collider* c = on ? pick_at(screen) : nullptr) {
            GameObject& obj = c->game_object();
            m_pressed_object = obj.id();
            reached = true;
            each_script(obj, [](Script& s) { s.on_pointer_down(); });
        } else if (on) {
            m_tap_answer.unanswered(*this, screen, nullptr);
        }
        m_idle_hint.pressed(*this, reached);
    } else if (p.held && m_pressed_object) {
        if (GameObject* obj = resolve(m_pressed_object)) {
            // The position is read before the scripts move the object, so that sweep_dragged() can
            // test contacts along the whole jump.
            const Vec3 from = obj->transform().position();
            each_script(*obj, [](Script& s) { s.on_pointer_drag(); });
            sweep_dragged(*obj, from);
        }
    }
    // Not an else: a press and release that arrive in the same frame must still make a tap.
    if (p.released) {
        if (GameObject* obj = m_pressed_object ? resolve(m_pressed_object) : nullptr) {
            each_script(*obj, [](Script& s) { s.on_pointer_up(); });
            // Looked up after on_pointer_up(), so a script that moves the object there changes
            // what counts as under the finger. The tap needs the release to land on the object
            // that was pressed.
            Collider* under = on ? pick_at(screen) : nullptr;
            if (auto* b = obj->get<SpriteButton>(); b && under && &under->game_object() == obj)
                b->tap();
        }
        if (GameObject* ui = m_pressed_ui ? resolve(m_pressed_ui) : nullptr) {
            // The element must still be the topmost hit at release, so sliding off a button before
            // letting go cancels the click.
            if (on && ui_input_allowed() && ui_hit(screen) == ui)
                if (auto* b = ui->get<UIButton>()) b->click();
        }
        m_pressed_object = 0;
        m_pressed_ui = 0;
    }
}

bool World::on_picture(Vec2 screen) {
    Camera& cam = main_camera();
    const Vec3 w = cam.screen_to_world({screen.x, screen.y, 0});
    const Vec3 c = cam.game_object().transform().position();
    // With an orthographic size of 5 and an aspect of 1.6 the picture reaches 8 units to each side
    // and 5 up and down from the camera.
    const float half_h = cam.orthographic_size, half_w = half_h * cam.aspect;
    constexpr float kEdge = 1e-3f;  // a point on the very edge still counts
    return std::fabs(w.x - c.x) <= half_w + kEdge && std::fabs(w.y - c.y) <= half_h + kEdge;
}

Collider* World::pick_at(Vec2 screen) {
    Vec3 w = main_camera().screen_to_world({screen.x, screen.y, 0});
    return m_physics.pick({w.x, w.y});
}

const Collider* World::pressed_collider() const {
    GameObject* o = resolve(m_pressed_object);
    if (!o) return nullptr;
    // An object that carries both kinds answers with its box.
    if (auto* b = o->get<BoxCollider>()) return b;
    return o->get<PolygonCollider>();
}

// --- user interface --------------------------------------------------------------------

namespace {
const Canvas* canvas_of(const GameObject& obj, const GameObject*& canvas_object) {
    // The search starts at the object itself and stops at the nearest canvas; canvas_object is
    // written only when one is found.
    for (const GameObject* o = &obj; o; o = o->transform().parent()) {
        if (auto* c = o->get<Canvas>()) {
            canvas_object = o;
            return c;
        }
    }
    return nullptr;
}

bool inside(const GameObject& obj, const GameObject& root) {
    // The root counts as inside itself.
    for (const GameObject* o = &obj; o; o = o->transform().parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

bool World::ui_rect_on_screen(const GameObject& obj, Vec2& centre, Vec2& size) const {
    auto* rect = obj.get<UIRect>();
    const GameObject* canvas_object = nullptr;
    const Canvas* canvas = rect ? canvas_of(obj, canvas_object) : nullptr;
    if (!canvas) return false;
    // The canvas's reference rectangle fills the camera's letterboxed picture.
    Vec2 s = screen_size();
    // On a 1920 by 1080 screen a canvas of 800 by 600 is limited by height: h stays 1080 and scale
    // is 1.8, so an element 100 units right of the centre lands at x = 960 + 180 = 1140. On 1000
    // by 1000 it is limited by width: h becomes 750 and scale 1.25.
    float aspect = canvas->reference_size.x / canvas->reference_size.y;
    float w = s.x, h = s.y;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    float scale = h / canvas->reference_size.y;
    Vec3 local = canvas_object->transform().inverse_transform_point(obj.transform().position());
    const Affine& m = obj.transform().local_to_world();
    const Affine& cm = canvas_object->transform().local_to_world();
    // The length of a matrix column is the scale along that axis, whatever the rotation. Dividing
    // by the canvas's own scale leaves the element's scale relative to the canvas; the floor
    // avoids a division by zero.
    float sx = Vec3(m.m[0][0], m.m[1][0], m.m[2][0]).length() /
               std::max(1e-6f, Vec3(cm.m[0][0], cm.m[1][0], cm.m[2][0]).length());
    float sy = Vec3(m.m[0][1], m.m[1][1], m.m[2][1]).length() /
               std::max(1e-6f, Vec3(cm.m[0][1], cm.m[1][1], cm.m[2][1]).length());
    centre = {s.x / 2 + local.x * scale, s.y / 2 + local.y * scale};
    size = {rect->size.x * sx * scale, rect->size.y * sy * scale};
    return true;
}

GameObject* World::ui_hit(Vec2 screen, const GameObject* within) const {
    // Later elements draw over earlier ones, so the last hit in scene order wins;
    // a canvas of higher sorting order is above every element of a lower one.
    GameObject* best = nullptr;
    int best_order = 0;
    for (GameObject* o : m_order) {
        auto* rect = o->get<UIRect>();
        if (!rect || !o->active_in_hierarchy()) continue;
        if (within && !inside(*o, *within)) continue;
        auto* button = o->get<UIButton>();
        // A disabled button lets the press through unless its rectangle blocks the pointer; an
        // enabled one takes it even when it is not interactable.
        bool takes = (button && button->enabled()) || rect->blocks_pointer;
        if (!takes) continue;
        Vec2 c, sz;
        if (!ui_rect_on_screen(*o, c, sz)) continue;
        if (std::fabs(screen.x - c.x) > sz.x / 2 || std::fabs(screen.y - c.y) > sz.y / 2) continue;
        const GameObject* co = nullptr;
        // canvas_of() cannot return null here, because ui_rect_on_screen() has already failed for
        // an element without a canvas.
        int order = canvas_of(*o, co)->sorting_order;
        // Hits with orders 0, 5, 5 and 3 leave the second 5 as the winner. Testing best first lets
        // a canvas of negative order win when nothing else is hit.
        if (!best || order >= best_order) {
            best = o;
            best_order = order;
        }
    }
    return best;
}

}  // namespace crumb
