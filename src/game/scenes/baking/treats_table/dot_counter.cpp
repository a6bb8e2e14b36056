/*
 * Removes each dot that touches this object and keeps the number in GameManager, set to zero in
 * start(); the last one ends the job by stopping the sound and sending the pipe off.
 */
#include "game/scenes/baking/treats_table/dot_counter.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

void test::start() {
    GameManager::Instance().dotsCount = 0;
}

void test::on_trigger_enter(Collider& other) {
    GameObject& dot = other.game_object();
    if (dot.tag() != "dots") return;
    Context& c = ctx();
    c.log().info(
        "collide" + dot.name() +
        (other.kind() == ComponentKind::PolygonCollider ? " (PolygonCollider)" : " (BoxCollider)"));
    c.destroy(dot);
    GameManager& gm = GameManager::Instance();
    gm.dotsCount += 1;
    c.log().info("counter is " + std::to_string(gm.dotsCount));
    // Equality lets the ending run once, at 85; later dots are only removed, counted and logged.
    if (gm.dotsCount != kDots) return;
    SharedClass::stop_sound(c, "crush");
    if (GameObject* pipe = SharedClass::find(c, "DestroyDrag", "pipe")) {
        SharedClass::DestroyDrag(c, *pipe);
        c.tweens().move_to(
            *pipe, TweenArgs::Hash("x", 9.55, "easetype", EaseType::easeOutBounce, "speed", 3));
    }
}
