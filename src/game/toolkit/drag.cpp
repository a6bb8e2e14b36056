#include "game/toolkit/drag.hpp"

#include <cmath>

#include "game/shell/game_manager.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace {

Vec3 pointer_in_world(Context& ctx) {
    Vec3 p = ctx.pointer().position;
    return ctx.main_camera().screen_to_world({p.x, p.y, 0});
}

}  // namespace

void Drag::on_pointer_down() {
    Vec3 p = transform().position();
    offset = p - pointer_in_world(ctx());
    ctx().set_cursor_visible(false);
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
    drag_extras::apply(drag_extras::When::Release, game_object());
}

void drag_fruits::on_pointer_down() {
    offset = transform().position() - pointer_in_world(ctx());
    ctx().set_cursor_visible(false);
}

void drag_fruits::on_pointer_drag() {
    transform().set_position(pointer_in_world(ctx()) + offset);
}

void drag_fruits::on_pointer_up() {
    ctx().set_cursor_visible(true);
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
        angleOffset = (std::atan2(r.y, r.x) - std::atan2(v.y, v.x)) * kRadToDeg;
    }
    Vec3 v = pointer.position - screenPos;
    shirts->transform().set_euler_angles({0, 0, std::atan2(v.y, v.x) * kRadToDeg + angleOffset});
}

void stopRotate::update() {
    transform().set_euler_angles({0, 0, 0});
}
