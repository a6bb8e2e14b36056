#include "game/scenes/batter/animation_completed.hpp"

#include "game/scenes/batter/scene4_1.hpp"
#include "game/shell/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

void AnimationCompleted::describe(ScriptTable<AnimationCompleted>& t) {
    t.method("doughs_comp", &AnimationCompleted::doughs_comp);
    t.method("AgainPlanning", &AnimationCompleted::AgainPlanning);
    t.routine("particleComplete", &AnimationCompleted::particleComplete);
}

void AnimationCompleted::doughs_comp() {
    Context& c = ctx();
    SharedClass::stop_sound(c, "dragging");
    // The pin takes no more presses: its collider, clip and script go.
    if (GameObject* tool = SharedClass::find(c, "doughs_comp", "Tool1")) {
        if (auto* collider = tool->get<BoxCollider>()) collider->set_enabled(false);
        if (auto* animator = tool->get<Animator>()) animator->set_enabled(false);
        if (auto* script = tool->get<scene4_1>()) c.destroy(*script);
    }
    tween_steps::move_to(c, "Tool1",
                         TweenArgs::Hash("x", 8.71, "easetype", EaseType::easeInOutBounce,
                                         "islocal", true, "time", 0.7, "delay", 1));
    completion::celebrate(*this);
    SharedClass::stop_sound(c, "dragging");
    tween_steps::move_to(c, "1 (5)",
                         TweenArgs::Hash("x", 8, "easetype", EaseType::easeInOutBounce, "islocal",
                                         true, "time", 0.7, "delay", 1.5, "OnComplete",
                                         "AgainPlanning", "OnCompleteTarget", &game_object()));
}

// One more sheet made; the scene starts again with the count kept.
void AnimationCompleted::AgainPlanning() {
    GameManager::Instance().SceneCount += 1;
    ctx().load_scene("Scene4_1");
}

Routine AnimationCompleted::particleComplete() {
    return completion::two_stage(*this, {});
}
