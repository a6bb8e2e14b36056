#include "game/scenes/serving/scene7.hpp"

#include <array>
#include <string>
#include <string_view>

#include "game/shell/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"

using namespace crumb;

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

TweenArgs bounce_x(float x) {
    return TweenArgs::Hash("x", x, "easetype", EaseType::easeInOutBounce);
}

void move(Context& c, GameObject* obj, const TweenArgs& args) {
    if (obj) c.tweens().move_to(*obj, args);
}

void move(Context& c, std::string_view name, const TweenArgs& args) {
    move(c, SharedClass::find(c, "move_to", name), args);
}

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
    move(c, "grid_buttons", bounce_x(kBarIn).set("speed", 20));
}

void scene7::on_pointer_down() {
    const std::string& name = game_object().name();
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        if (name == kKinds[k].category) return category_pressed(static_cast<int>(k));
        if (name == kKinds[k].confirm) return confirm_pressed(static_cast<int>(k));
    }
}

GameObject* scene7::grid(int index) {
    if (index >= 0 && index < static_cast<int>(grids.size()) && grids[index]) return grids[index];
    ctx().content_error("grids", std::to_string(index), "no panel at that index");
    return nullptr;
}

void scene7::category_pressed(int k) {
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    object_steps::set_collider(game_object(), false);
    object_steps::set_animator(game_object(), false);
    GameObject* panel = grid(k);
    if (panel) panel->set_active(true);
    if (k > 0)
        if (GameObject* previous = grid(k - 1)) previous->set_active(false);
    move(c, panel, bounce_x(kPanelIn).set("time", 0.5).set("delay", 0.5));
    c.tweens().rotate_to(game_object(), TweenArgs::Hash("z", 0, "easetype", EaseType::linear,
                                                        "time", 0.5, "delay", 0.5));
}

void scene7::design_chosen(int kind, int n) {
    Context& c = ctx();
    const Design& design = kDesigns[static_cast<std::size_t>(kind)];
    invoke("particlePlay", 0.1);
    c.log().info("innn");
    const Sprite* picture = nullptr;
    if (design.pictures) {
        const Sprites& list = this->*design.pictures;
        if (n < 0 || n >= static_cast<int>(list.size())) {
            // A button bound past the end of its list places nothing and asks
            // for no confirmation.
            c.content_error(design.placed, std::to_string(n), "no design at that index (skipped)");
            return;
        }
        picture = list[static_cast<std::size_t>(n)];
    }
    move(c, design.confirm, bounce_x(kConfirmIn).set("speed", 20).set("islocal", true));
    if (picture)
        if (auto* renderer = SharedClass::component<SpriteRenderer>(c, "sprite", design.placed))
            renderer->sprite = picture;
    move(c, design.placed,
         TweenArgs::Hash("y", design.drop_y, "easetype", EaseType::easeInOutBounce, "speed",
                         design.speed, "islocal", true));
}

void scene7::confirm_pressed(int k) {
    Context& c = ctx();
    invoke("particlePlay", 0.1);
    move(c, &game_object(), bounce_x(kConfirmOut).set("speed", 20).set("delay", 0.2));
    move(c, grid(k), bounce_x(kPanelOut).set("time", 0.5).set("delay", 0.5));
    const Kind& kind = kKinds[static_cast<std::size_t>(k)];
    switch (kind.follow_up) {
        case FollowUp::WakeNext:
            object_steps::wake_button(c, kind.wakes);
            break;
        case FollowUp::SwapBars:
            move(c, "grid_buttons", bounce_x(kBarOut).set("speed", 20));
            move(c, "grid_buttons2", bounce_x(kBarIn).set("speed", 20));
            break;
        case FollowUp::JoinTheCake:
            SharedClass::change_Parent(c, "decor_Objects", "Cake_Delicious");
            move(c, "grid_buttons2", bounce_x(kBarOut).set("speed", 20));
            move(c, "next", bounce_x(kNextIn).set("speed", 5));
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
