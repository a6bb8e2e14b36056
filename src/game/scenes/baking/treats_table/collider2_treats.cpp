/*
 * Holds what happens on the treats table when something enters the cream cone or the cake-setting
 * spot: a case table pairs each trigger and visitor with a coroutine. The cream routine counts its
 * spots in GameManager, where treats_table::start() sets the count back to zero.
 */
#include "game/scenes/baking/treats_table/collider2_treats.hpp"

#include "game/flow/game_manager.hpp"
#include "game/scenes/triggers/collider2.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace collider2_treats {

Routine cake_setting(collider2& self, GameObject& fruit) {
    // The fruit is given up here; the steps after the wait use only the trigger itself.
    self.ctx().destroy(fruit);
    co_await wait(0.2);
    self.particlePlay();
}

Routine cream_spot(collider2& self, GameObject& spot) {
    Context& c = self.ctx();
    GameObject& cone = self.game_object();
    object_steps::set_animator(cone, true);
    // Each spot counts once.
    object_steps::set_collider(spot, false);
    co_await wait(0.2);
    object_steps::set_sprite(spot, true);
    GameManager& gm = GameManager::Instance();
    gm.creamCount += 1;
    // Spots 1 to 59 end here; the one that brings the count to 60 sends the cone away and moves
    // the biscuit button to its place.
    if (gm.creamCount < kCreamSpots) co_return;
    SharedClass::DestroyDrag(c, cone);
    co_await wait(0.2);
    c.tweens().move_to(cone, TweenArgs::Hash("x", 15, "easetype", EaseType::easeInOutBounce));
    tween_steps::move_to(
        c, "biscuit_button",
        TweenArgs::Hash("x", 3.65, "easetype", EaseType::easeInOutBounce, "islocal", true));
    completion::celebrate(self);
    SharedClass::stop_sound(c, "dragging");
}

Routine nothing(collider2&, GameObject&) {
    co_return;
}

std::span<const trigger::Case<collider2>> cases() {
    using trigger::By;
    static constexpr trigger::Case<collider2> table[] = {
        {"collider_cake_setting", By::Tag, "fruits_11", &cake_setting},
        {"cone", By::Tag, "cream", &cream_spot},
        {"collider_dough_plane", By::Name, "Tool1", &nothing},
    };
    return table;
}

}  // namespace collider2_treats
