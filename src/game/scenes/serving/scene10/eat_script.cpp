/*
 * Converts a press to a world point and hands it to FinalScene, which marks only points inside the
 * bite area.
 */
#include "game/scenes/serving/scene10/eat_script.hpp"

#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

void EatScript::awake() {
    fsScript.emplace(ctx());
}

void EatScript::on_pointer_down() {
    const Vec3 p = ctx().pointer().position;
    offset = ctx().main_camera().screen_to_world({p.x, p.y, 0});
    // Builds the helper here if awake has not done so yet.
    if (!fsScript) fsScript.emplace(ctx());
    fsScript->AddMask(offset.x, offset.y);
    ctx().set_cursor_visible(false);
}
