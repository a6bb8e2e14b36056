/*
 * Starts one endless rotation tween whose direction comes from the sign of turnSeconds.
 */
#include "game/toolkit/content_motion.hpp"

#include "platform/context.hpp"

using namespace crumb;

void SpinForever::start() {
    // Zero would give a turn no duration, so it counts as 2; -4 gives z 1 over 4 seconds.
    float seconds = turnSeconds == 0 ? 2 : turnSeconds;
    ctx().tweens().rotate_by(
        game_object(),
        TweenArgs::Hash("z", seconds > 0 ? -1 : 1, "time", seconds > 0 ? seconds : -seconds,
                        "easetype", EaseType::linear, "looptype", LoopType::loop));
}
