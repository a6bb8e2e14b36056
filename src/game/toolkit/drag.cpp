/*
 * Moves pieces with the pointer and turns objects by it. Both drag classes record the gap between
 * piece and pointer at the press and add it back on each drag, so the piece does not jump to the
 * finger. They differ at release: Drag returns to the position saved in GameManager, while
 * drag_fruits stays, pulled back into view if needed.
 */
#include "game/toolkit/drag.hpp"

#include <algorithm>
#include <cmath>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace {

Vec3 pointer_in_world(Context& ctx) {
    Vec3 p = ctx.pointer().position;
    return ctx.main_camera().screen_to_world({p.x, p.y, 0});
}

// A piece let go on the bars beside the picture, or past the window's edge, would
// lie where no finger can reach it again: it comes back just inside the edge.
void keep_on_picture(Context& ctx, Transform& t) {
    // With an orthographic size of 5 and an aspect of 1.5, hw is 7.2 and hh is 4.7, so a piece
    // dropped 9 units right of the camera returns to 7.2. The max with 0 keeps the clamp's lower
    // bound from passing its upper one.
    constexpr float kMargin = 0.3f;
    Camera& cam = ctx.main_camera();
    const Vec3 c = cam.game_object().transform().position();
    const float hw = std::max(0.f, cam.orthographic_size * cam.aspect - kMargin);
    const float hh = std::max(0.f, cam.orthographic_size - kMargin);
    const Vec3 p = t.position();
    const Vec3 kept{std::clamp(p.x, c.x - hw, c.x + hw), std::clamp(p.y, c.y - hh, c.y + hh), p.z};
    if (kept.x != p.x || kept.y != p.y) t.set_position(kept);
}

}  // namespace

void Drag::on_pointer_down() {
    // A move tween still running would pull the piece away from the pointer.
    ctx().tweens().stop_moves(game_object());
    Vec3 p = transform().position();
    offset = p - pointer_in_world(ctx());
    ctx().set_cursor_visible(false);
    // One slot shared by all Drag objects: each press overwrites it, and the release reads it
    // back.
    GameManager::Instance().is_old_position = p;
    SharedClass::play_sound(ctx(), "click");
    drag_extras::apply(drag_extras::When::Press, game_object());
}

void Drag::on_pointer_drag() {
    transform().set_position(pointer_in_world(ctx()) + offset);
}

void Drag::on_pointer_up() {
    ctx().set_cursor_visible(true);
    transform().set_position(GameManager::Instance().is_old_position);
    // Runs after the snap-back, so the extras find the piece already at its old place.
    drag_extras::apply(drag_extras::When::Release, game_object());
}

void drag_fruits::on_pointer_down() {
    ctx().tweens().stop_moves(game_object());
    offset = transform().position() - pointer_in_world(ctx());
    ctx().set_cursor_visible(false);
}

void drag_fruits::on_pointer_drag() {
    transform().set_position(pointer_in_world(ctx()) + offset);
}

void drag_fruits::on_pointer_up() {
    ctx().set_cursor_visible(true);
    keep_on_picture(ctx(), transform());
}

void Rotat::update() {
    const PointerState& pointer = ctx().pointer();
    if (!pointer.held && !pointer.pressed) return;
    GameObject* shirts = SharedClass::find(ctx(), "Rotat", "outerShirts");
    if (!shirts) return;
    Camera& cam = myCam ? *myCam : ctx().main_camera();
    if (pointer.pressed) {
        screenPos = cam.world_to_screen(shirts->transform().position());
        Vec3 v = pointer.position - screenPos;
        Vec3 r = shirts->transform().right();
        // If the shirts stand at 30 degrees and the pointer at 10, the offset is 20; moving the
        // pointer to 50 turns them to 70. On the press itself the angle is unchanged.
        angleOffset = (std::atan2(r.y, r.x) - std::atan2(v.y, v.x)) * kRadToDeg;
    }
    Vec3 v = pointer.position - screenPos;
    shirts->transform().set_euler_angles({0, 0, std::atan2(v.y, v.x) * kRadToDeg + angleOffset});
}

void stopRotate::update() {
    // Sets the world angle every frame, because the parent's turning would otherwise carry this
    // object along.
    transform().set_euler_angles({0, 0, 0});
}
