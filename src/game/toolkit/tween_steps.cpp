/*
 * Resolves the target object first and reaches the tween service only when there is one, so a
 * missing object costs the caller the tween and nothing else.
 */
#include "game/toolkit/tween_steps.hpp"

#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace tween_steps {

void move_to(Context& ctx, std::string_view name, const TweenArgs& args) {
    if (GameObject* obj = SharedClass::find(ctx, "move_to", name)) ctx.tweens().move_to(*obj, args);
}

void move_to(Context& ctx, GameObject* obj, const TweenArgs& args) {
    if (obj) ctx.tweens().move_to(*obj, args);
}

void scale_to(Context& ctx, std::string_view name, const TweenArgs& args) {
    if (GameObject* obj = SharedClass::find(ctx, "scale_to", name))
        ctx.tweens().scale_to(*obj, args);
}

TweenArgs grow(float to, float speed) {
    return TweenArgs::Hash("x", to, "y", to, "easetype", EaseType::linear, "speed", speed);
}

TweenArgs bounce_x(float x) {
    return TweenArgs::Hash("x", x, "easetype", EaseType::easeInOutBounce);
}

TweenArgs bounce_x(float x, float speed) {
    // Builds on the overload above so both slides share one easing: bounce_x(3, 8) gives x 3,
    // easeInOutBounce and speed 8.
    return bounce_x(x).set("speed", speed);
}

}  // namespace tween_steps
