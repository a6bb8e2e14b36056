/*
 * Carries out the visible steps of choosing: open() replaces the previous kind's panel with the
 * new one, and offer_confirm() slides in a confirm button. The order of `grids` matters, because
 * the panel to hide is taken to be the one just before.
 */
#include "game/toolkit/choice_panels.hpp"

#include "game/toolkit/content_list.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace choice_panels {

GameObject* panel(Context& ctx, const std::vector<GameObject*>& grids, int kind) {
    return content_list::object(ctx, grids, "grids", kind, "no panel at that index");
}

void open(Script& category, const std::vector<GameObject*>& grids, int kind, float panel_in) {
    Context& c = category.ctx();
    GameObject& button = category.game_object();
    category.invoke("particlePlay", 0.1);
    // The collider goes off so the button takes no second press, and the animator so that it does
    // not drive the button along with the turn below.
    object_steps::set_collider(button, false);
    object_steps::set_animator(button, false);
    // Kind 0 has no panel before it; without this test index -1 would be reported as a content
    // error.
    if (kind > 0)
        if (GameObject* previous = panel(c, grids, kind - 1)) previous->set_active(false);
    GameObject* chosen = panel(c, grids, kind);
    if (chosen) chosen->set_active(true);
    tween_steps::move_to(c, chosen,
                         tween_steps::bounce_x(panel_in).set("time", 0.5).set("delay", 0.5));
    // Same timing as the panel: both wait half a second and finish together after one second.
    c.tweens().rotate_to(
        button, TweenArgs::Hash("z", 0, "easetype", EaseType::linear, "time", 0.5, "delay", 0.5));
}

void offer_confirm(Context& ctx, std::string_view confirm, float x) {
    tween_steps::move_to(ctx, confirm, tween_steps::bounce_x(x, 20).set("islocal", true));
}

}  // namespace choice_panels
