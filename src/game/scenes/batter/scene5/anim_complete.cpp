/*
 * Ties the end of a pen's drawing clip to Scene5 through GameManager's shapeCount, which the
 * scene's machine and Ok handlers read to pick the cutter and shape.
 */
#include "game/scenes/batter/scene5/anim_complete.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

// The drawing's end counts the shape as drawn; the pen of that count leaves.
void AnimComplete::AnimCompleteFunc() {
    Context& c = ctx();
    // Scene5 starts the count at 0, so the first drawing gives n = 1 and moves "pen1".
    const int n = ++GameManager::Instance().shapeCount;
    const std::string pen = "pen" + std::to_string(n);
    SharedClass::stop_sound(c, "dragging");
    SharedClass::disable_animator(c, pen);
    tween_steps::move_to(c, pen,
                         TweenArgs::Hash("x", 7.84, "easetype", EaseType::easeInOutBounce,
                                         "islocal", true, "time", 0.8, "delay", 0.5));
    // The button sets off at 1 s, while the pen is still sliding until 1.3 s.
    tween_steps::move_to(c, "machine_btn",
                         TweenArgs::Hash("x", 3.93, "easetype", EaseType::easeInOutBounce,
                                         "islocal", true, "time", 0.8, "delay", 1));
}
