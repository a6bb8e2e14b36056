#include "game/toolkit/drag.hpp"

#include <cmath>
#include <functional>
#include <string_view>

#include "game/shell/game_manager.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace {

Vec3 pointer_in_world(Context& ctx) {
    Vec3 p = ctx.pointer().position;
    return ctx.main_camera().screen_to_world({p.x, p.y, 0});
}

// The extras some objects add to a press or a release, tested in this order.
// Note the mixed tests: "things" is a name on press and a tag on release,
// "things2" a tag on press and a name on release.
enum class Test { Name, Tag };
struct Extra {
    Test test;
    std::string_view value;
    std::function<void(Context&)> steps;
};

void sound(Context& c, std::string_view n) {
    SharedClass::play_sound(c, n);
}
void show(Context& c, std::string_view n) {
    SharedClass::enable_Rnderer(c, n);
}
void hide(Context& c, std::string_view n) {
    SharedClass::disable_Rnderer(c, n);
}

void scale_to(Context& c, std::string_view name, const TweenArgs& args) {
    if (GameObject* o = SharedClass::find(c, "scale_to", name)) c.tweens().scale_to(*o, args);
}

const std::vector<Extra>& press_extras() {
    static const std::vector<Extra> extras = {
        {Test::Tag, "cones11", [](Context& c) { sound(c, "dragging"); }},
        {Test::Name, "things", [](Context& c) { show(c, "indicator1"); }},
        {Test::Tag, "things2",
         [](Context& c) {
             sound(c, "click5");
             show(c, "indicator2");
             hide(c, "indicator1");
             hide(c, "indicator3");
         }},
        {Test::Name, "banking_spoon",
         [](Context& c) {
             scale_to(c, "spoon_soda",
                      TweenArgs::Hash("x", 1, "y", 1, "easetype", EaseType::linear, "speed", 5));
         }},
        {Test::Name, "mixtureMachine",
         [](Context& c) {
             SharedClass::disable_animator(c, "mixer");
             sound(c, "Mixture machine_sound");
             if (GameObject* front = SharedClass::find(c, "resume", "machine_front")) {
                 c.tweens().resume(*front);
                 c.tweens().scale_to(
                     *front, TweenArgs::Hash("y", 1, "easetype", EaseType::linear, "speed", 0.9));
                 c.tweens().shake_rotation(
                     *front, TweenArgs::Hash("y", -181, "easetype", EaseType::linear, "looptype",
                                             LoopType::pingPong, "speed", 100));
             }
         }},
        {Test::Name, "choc1", [](Context& c) { hide(c, "indicator3"); }},
        {Test::Name, "back1",
         [](Context& c) {
             if (!GameManager::Instance().baked1) {
                 show(c, "indicator1");
                 hide(c, "indicator3");
             } else {
                 hide(c, "indicator1");
                 show(c, "indicator3");
             }
         }},
        {Test::Name, "back2",
         [](Context& c) {
             if (!GameManager::Instance().baked2) {
                 show(c, "indicator1");
                 hide(c, "indicator5");
             } else {
                 hide(c, "indicator1");
                 show(c, "indicator5");
             }
         }},
        {Test::Name, "cone",
         [](Context& c) {
             sound(c, "click5");
             sound(c, "dragging");
         }},
        {Test::Name, "bowl",
         [](Context& c) {
             sound(c, "click5");
             sound(c, "dragging");
         }},
        {Test::Tag, "fruits", [](Context& c) { sound(c, "click5"); }},
    };
    return extras;
}

const std::vector<Extra>& release_extras() {
    static const std::vector<Extra> extras = {
        {Test::Tag, "cones11", [](Context& c) { SharedClass::stop_sound(c, "dragging"); }},
        {Test::Tag, "things", [](Context& c) { hide(c, "indicator1"); }},
        {Test::Name, "things2",
         [](Context& c) {
             sound(c, "click5");
             hide(c, "indicator2");
             hide(c, "indicator1");
             hide(c, "indicator3");
         }},
        {Test::Name, "mixtureMachine",
         [](Context& c) {
             SharedClass::stop_sound(c, "Mixture machine_sound");
             scale_to(c, "machine_front",
                      TweenArgs::Hash("y", 0, "easetype", EaseType::linear, "speed", 100));
         }},
        {Test::Name, "cone", [](Context& c) { SharedClass::stop_sound(c, "dragging"); }},
    };
    return extras;
}

void apply(const std::vector<Extra>& extras, GameObject& obj) {
    for (const Extra& e : extras) {
        const std::string& subject = e.test == Test::Name ? obj.name() : obj.tag();
        if (subject == e.value) e.steps(obj.ctx());
    }
}

}  // namespace

void Drag::on_pointer_down() {
    Vec3 p = transform().position();
    offset = p - pointer_in_world(ctx());
    ctx().set_cursor_visible(false);
    GameManager::Instance().is_old_position = p;
    SharedClass::play_sound(ctx(), "click");
    apply(press_extras(), game_object());
}

void Drag::on_pointer_drag() {
    transform().set_position(pointer_in_world(ctx()) + offset);
}

void Drag::on_pointer_up() {
    ctx().set_cursor_visible(true);
    transform().set_position(GameManager::Instance().is_old_position);
    apply(release_extras(), game_object());
}

void drag_fruits::on_pointer_down() {
    offset = transform().position() - pointer_in_world(ctx());
    ctx().set_cursor_visible(false);
}

void drag_fruits::on_pointer_drag() {
    transform().set_position(pointer_in_world(ctx()) + offset);
}

void drag_fruits::on_pointer_up() {
    ctx().set_cursor_visible(true);
}

void Rotat::update() {
    const PointerState& pointer = ctx().pointer();
    if (!pointer.held && !pointer.pressed) return;
    GameObject* shirts = SharedClass::find(ctx(), "Rotat", "outerShirts");
    if (!shirts) return;
    Camera& cam = myCam ? *myCam : ctx().main_camera();
    if (pointer.pressed) {
        screenPos = cam.world_to_screen(shirts->transform().position());
        Vec3 v = pointer.position - screenPos;
        Vec3 r = shirts->transform().right();
        angleOffset = (std::atan2(r.y, r.x) - std::atan2(v.y, v.x)) * kRadToDeg;
    }
    Vec3 v = pointer.position - screenPos;
    shirts->transform().set_euler_angles({0, 0, std::atan2(v.y, v.x) * kRadToDeg + angleOffset});
}

void stopRotate::update() {
    transform().set_euler_angles({0, 0, 0});
}
