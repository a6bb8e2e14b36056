/*
 * Lays the tile grids of the cones and sheets and reveals the tiles they touch. A cone's touches
 * also add to a count in GameManager; at the threshold the cone flies off, and the end of that
 * flight comes back through goingOut to cone_left. The flag raised there is what scene6 waits for.
 */
#include "game/scenes/baking/scene66/icing_cone.hpp"

#include "game/scenes/baking/scene66/paint_grid.hpp"
#include "game/toolkit/drag.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace paint_tiles {

// Returns 0 when a mark is missing, and the two axes then keep their old values.
int build_grid(Script& self, GameObject* start_point, GameObject* end_point, Vec3& start_axis,
               Vec3& end_axis, float step) {
    Context& c = self.ctx();
    if (!start_point || !end_point) {
        c.content_error("instantiate_fun", self.game_object().name(),
                        "no start_point or end_point");
        c.log().info("0");
        return 0;
    }
    start_axis = start_point->transform().position();
    end_axis = end_point->transform().position();
    int made = paint_grid::build(c, start_axis, end_axis, step);
    c.log().info(std::to_string(made));
    return made;
}

void cone_touched(Script& self, Collider& other, const std::string& tag,
                  const IcingConeSettings& cone) {
    if (!paint_grid::reveal(other.game_object(), tag)) return;
    Context& c = self.ctx();
    GameManager& gm = GameManager::Instance();
    // Counted before the test, so the base cone leaves on its 122nd tile. A tile adds only once,
    // as reveal has switched its collider off.
    if (++gm.dotsCount_1 < cone.threshold) return;
    // Every tile touched from here on asks again; the identical flights are
    // dropped by the tweens themselves.
    c.log().info("11");
    if (GameObject* cone_object = c.find(cone.cone)) {
        if (cone_object->get<Drag>()) {
            SharedClass::DestroyDrag(c, *cone_object);
            // Its release will not come, and with it the pointer would stay hidden.
            c.set_cursor_visible(true);
        }
        c.tweens().move_to(
            *cone_object,
            TweenArgs::Hash("x", 8.9, "easetype", EaseType::easeInOutBounce, "speed", 5, "delay", 1,
                            "OnComplete", "goingOut", "OnCompleteTarget", &self.game_object()));
    } else {
        c.content_error("move_to", cone.cone, "no active object of that name");
    }
}

void sheet_touched(Collider& other, const std::string& tag) {
    paint_grid::reveal(other.game_object(), tag);
}

// Ends the sound that the lost release would have stopped, then raises this cone's own flag.
void cone_left(Context& ctx, const IcingConeSettings& cone) {
    SharedClass::stop_sound(ctx, "dragging");
    GameManager::Instance().*cone.cone_out = true;
}

}  // namespace paint_tiles
