#include "game/scenes/serving/scene7/scene7.hpp"

#include <array>
#include <string>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/choice_panels.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/content_list.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;
using tween_steps::bounce_x;

namespace {

// What ends a kind once its confirm button is pressed.
enum class FollowUp {
    WakeNext,     // the next kind's category button works
    SwapBars,     // the first bar leaves and the tree bar comes in
    JoinTheCake,  // the pieces go onto the cake and "next" comes in
};

// The kinds in the order they are placed (k = index, also the panel's index).
struct Kind {
    std::string_view category;  // its category button
    std::string_view confirm;   // its confirm button
    FollowUp follow_up;
    std::string_view wakes;  // the category button that WakeNext wakes
};

constexpr std::array<Kind, 5> kKinds = {{
    {"pillar_btn", "Ok_pillars", FollowUp::WakeNext, "back_btn"},
    {"back_btn", "Ok_back", FollowUp::WakeNext, "front_btn"},
    {"front_btn", "Ok_front", FollowUp::WakeNext, "base_btn"},
    {"base_btn", "Ok_base", FollowUp::SwapBars, ""},
    {"tree_btn", "Ok_tree", FollowUp::JoinTheCake, ""},
}};

// One design button's piece: where it drops, and from which list its picture
// comes (the trees keep the picture the content gave them).
struct Design {
    std::string_view confirm;
    std::string_view placed;
    scene7::Sprites scene7::*pictures;
    float drop_y;  // in the parent's space
    float speed;
};

constexpr std::array<Design, 7> kDesigns = {{
    {"Ok_pillars", "pillars_placed", &scene7::pillar_s, 0.62f, 4},
    {"Ok_back", "back_placed", &scene7::back_s, 0.97f, 4},
    {"Ok_front", "front_placed", &scene7::front_s, -0.71f, 4},
    {"Ok_base", "base_placed", &scene7::base_s, -2.57f, 4},
    {"Ok_tree", "tree_placed", nullptr, -1.2f, 4},
    {"Ok_tree", "tree_placed2", nullptr, -0.99f, 4},
    {"Ok_tree", "tree_placed3", nullptr, -1.69f, 2},  // the small tree drops slowly
}};

constexpr float kPanelIn = 4.2f;
constexpr float kPanelOut = 8.2f;
constexpr float kConfirmIn = 2.2f;  // in its parent's space
constexpr float kConfirmOut = 8;
constexpr float kBarIn = -0.2f;
constexpr float kBarOut = -7;
constexpr float kNextIn = 3.22f;

}  // namespace

void scene7::describe(ScriptTable<scene7>& t) {
    t.field("pillar_s", &scene7::pillar_s);
    t.field("back_s", &scene7::back_s);
    t.field("front_s", &scene7::front_s);
    t.field("base_s", &scene7::base_s);
    t.field("grids", &scene7::grids);
    t.method("pillars_Func", &scene7::pillars_Func);
    t.method("back_Func", &scene7::back_Func);
    t.method("front_Func", &scene7::front_Func);
    t.method("base_Func", &scene7::base_Func);
    t.method("tree1", &scene7::tree1);
    t.method("tree2", &scene7::tree2);
    t.method("tree3", &scene7::tree3);
    describe_completion(t);
    t.routine("particleComplete", &scene7::particleComplete);
}

// Every copy runs these; the copies' identical moves of the bar are dropped by
// the tweens.
void scene7::start() {
    Context& c = ctx();
    GameManager::Instance().creamCount = 0;
    start_routine("particleComplete");
    c.main_camera().aspect = 1.5f;
    tween_steps::move_to(c, "grid_buttons", bounce_x(kBarIn, 20));
}

void scene7::on_pointer_down() {
    choice_panels::on_press(*this, kKinds, grids, kPanelIn, [this](int k) { confirm_pressed(k); });
}

void scene7::design_chosen(int kind, int n) {
    Context& c = ctx();
    const Design& design = kDesigns[static_cast<std::size_t>(kind)];
    invoke("particlePlay", 0.1);
    c.log().info("innn");
    const Sprite* picture = nullptr;
    if (design.pictures) {
        // A button bound past the end of its list places nothing and asks for
        // no confirmation.
        const auto* listed = content_list::entry(c, this->*design.pictures, design.placed, n,
                                                 "no design at that index (skipped)");
        if (!listed) return;
        picture = *listed;
    }
    choice_panels::offer_confirm(c, design.confirm, kConfirmIn);
    if (picture) object_steps::set_picture(c, design.placed, picture);
    tween_steps::move_to(c, design.placed,
                         TweenArgs::Hash("y", design.drop_y, "easetype", EaseType::easeInOutBounce,
                                         "speed", design.speed, "islocal", true));
}

void scene7::confirm_pressed(int k) {
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    c.tweens().move_to(game_object(), bounce_x(kConfirmOut, 20).set("delay", 0.2));
    tween_steps::move_to(c, choice_panels::panel(c, grids, k),
                         bounce_x(kPanelOut).set("time", 0.5).set("delay", 0.5));
    const Kind& kind = kKinds[static_cast<std::size_t>(k)];
    switch (kind.follow_up) {
        case FollowUp::WakeNext:
            object_steps::wake_button(c, kind.wakes);
            break;
        case FollowUp::SwapBars:
            tween_steps::move_to(c, "grid_buttons", bounce_x(kBarOut, 20));
            tween_steps::move_to(c, "grid_buttons2", bounce_x(kBarIn, 20));
            break;
        case FollowUp::JoinTheCake:
            SharedClass::change_Parent(c, "decor_Objects", "Cake_Delicious");
            tween_steps::move_to(c, "grid_buttons2", bounce_x(kBarOut, 20));
            tween_steps::move_to(c, "next", bounce_x(kNextIn, 5));
            break;
    }
}

void scene7::pillars_Func(int n) {
    design_chosen(0, n);
}
void scene7::back_Func(int n) {
    design_chosen(1, n);
}
void scene7::front_Func(int n) {
    design_chosen(2, n);
}
void scene7::base_Func(int n) {
    design_chosen(3, n);
}
void scene7::tree1(int) {
    design_chosen(4, 0);
}
void scene7::tree2(int) {
    design_chosen(5, 0);
}
void scene7::tree3(int) {
    design_chosen(6, 0);
}

Routine scene7::particleComplete() {
    return completion::two_stage(*this, {});
}
