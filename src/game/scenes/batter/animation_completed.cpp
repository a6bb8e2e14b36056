#include "game/scenes/batter/animation_completed.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/scenes/batter/scene4_1/scene4_1.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace {

// "Fruit_1" to "Fruit_3" give their number; anything else 0.
int piece_number(const std::string& name) {
    for (int n = 1; n <= 3; ++n)
        if (name == "Fruit_" + std::to_string(n)) return n;
    return 0;
}

}  // namespace

void AnimationCompleted::describe(ScriptTable<AnimationCompleted>& t) {
    t.method("Fruits_completed", &AnimationCompleted::Fruits_completed);
    t.method("doughs_comp", &AnimationCompleted::doughs_comp);
    t.method("AgainPlanning", &AnimationCompleted::AgainPlanning);
    t.routine("particleComplete", &AnimationCompleted::particleComplete);
}

// The piece whose drop has ended is the one laid down. Taking the count of
// pieces instead would, when a second piece is dropped before the first has
// landed, hide the second mid-fall and leave the first hanging where it landed,
// never to be ground. Relays on other objects go by the count.
void AnimationCompleted::Fruits_completed() {
    Context& c = ctx();
    int n = piece_number(game_object().name());
    if (n == 0) n = GameManager::Instance().fruit_count;
    SharedClass::stop_sound(c, "dragging");
    SharedClass::disable_Rnderer(c, "Fruit_" + std::to_string(n));
    SharedClass::enable_Rnderer(c, "Fruit_placed" + std::to_string(n));
}

void AnimationCompleted::doughs_comp() {
    Context& c = ctx();
    SharedClass::stop_sound(c, "dragging");
    // The pin takes no more presses: its collider, clip and script go.
    if (GameObject* tool = SharedClass::find(c, "doughs_comp", "Tool1")) {
        object_steps::quiet_button(*tool);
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
