/*
 * Sets up the ingredients screen and answers taps by the name of the tapped object. An ingredient
 * button is looked up in kButtons and brings its container in; a cap is moved aside, and the end
 * of that move can call MilkBottle() or water_bottle() by name. The script runs as several copies,
 * so the handlers read game_object().name() to learn which object they serve. GameManager brings
 * the selected fruit in and takes the next scene's number out.
 */
#include "game/scenes/batter/scene3/scene3.hpp"

#include <array>
#include <string>

#include "game/ads/banner_request.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/scene_table.hpp"
#include "game/toolkit/content_list.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace {

struct IngredientButton {
    std::string_view button;
    std::string_view extra_sound;  // "" for none
    std::string_view container;
    float x;  // where the container comes to rest
    // Whether the press also shows "indicator1"; only eggs_button turns this off.
    bool hint = true;
};

constexpr std::array<IngredientButton, 9> kButtons = {{
    {"milk_button", "", "Milk1", 3.82f},
    {"flour_button", "put flour (1)", "flour_bag", 3.85f},
    {"butter_button", "add yogurt (1)", "butter", 0},
    {"sugar_button", "", "sugar_pot", 3.73f},
    {"salt_button", "", "salt_pot", 3.87f},
    {"baking_button", "", "bakingPowder", 2.86f},
    {"ginger_button", "", "ginger_bag", 4},
    {"vanilla_button", "", "vanilla1", 4.03f},
    {"eggs_button", "add egg in bowl (1)", "Eggs", 5.09f, false},
}};

constexpr std::array<std::string_view, 5> kFruitPictures = {"Fruit_1", "Fruit_2", "Fruit_3",
                                                            "Fruit_11", "Fruit_22"};

}  // namespace

// The caps' moves name their completion call by string, so the two names given here must match the
// ones on_pointer_down() passes to cap().
void scene3::describe(ScriptTable<scene3>& t) {
    t.field("array_fruits", &scene3::array_fruits);
    t.method("MilkBottle", &scene3::MilkBottle);
    t.method("water_bottle", &scene3::water_bottle);
    describe_completion(t);
}

std::span<const drag_extras::Extra> scene3::drag_extras() {
    using drag_extras::Test;
    using drag_extras::When;
    // The spoon's load shows again as it is picked up for a scoop.
    static constexpr drag_extras::Extra kExtras[] = {
        {When::Press, Test::Name, "banking_spoon",
         [](Context& c) {
             tween_steps::scale_to(
                 c, "spoon_soda",
                 TweenArgs::Hash("x", 1, "y", 1, "easetype", EaseType::linear, "speed", 5));
         }},
    };
    // The table is static, so the span stays valid after the return.
    return kExtras;
}

// Every copy of the script runs these steps; the bar's identical move requests
// from the other copies are dropped by the tweens themselves.
void scene3::start() {
    Context& c = ctx();
    ads::show_banner(c, BannerPosition::TopRight);
    c.main_camera().aspect = 1.5f;
    GameManager& gm = GameManager::Instance();
    // GameManager is shared between scenes, so the counts an earlier visit left there are cleared
    // before any ingredient goes in.
    gm.eggs_count = 0;
    gm.baking_count = 0;
    invoke("particlePlay", 0.1);
    if (GameObject* bar = SharedClass::find(c, "move_to", "grid_buttons"))
        c.tweens().move_to(
            *bar, TweenArgs::Hash("x", -0.24, "easetype", EaseType::easeInOutBounce, "speed", 5));

    // Only the copy that carries the pictures gives them; a fruit with no picture of
    // its own keeps the ones the scene was drawn with.
    if (array_fruits.empty()) return;
    const int fruit = gm.selected_fruit;
    // The result points at the list's element, itself a sprite pointer, hence the dereference in
    // the loop below.
    const auto* picture =
        content_list::entry(c, array_fruits, "array_fruits", fruit, "no picture for that fruit");
    if (!picture) return;
    for (std::string_view name : kFruitPictures)
        object_steps::set_picture(c, name, *picture, "array_fruits");
}

// The table is tried first, then the caps; any other name does nothing. A tap on "flour_button"
// plays "put flour (1)" and "click" and brings flour_bag to x 3.85.
void scene3::on_pointer_down() {
    const std::string& name = game_object().name();
    for (const IngredientButton& b : kButtons)
        if (name == b.button) return ingredient_button(b.extra_sound, b.container, b.x, b.hint);
    if (name == "cap") return cap(6.07f, -3.52f, "MilkBottle");
    if (name == "cap_vanilla") return cap(6.07f, -3.52f, "");
    if (name == "cap_water_bottle") return cap(2.07f, -2.65f, "water_bottle");
}

void scene3::ingredient_button(std::string_view extra_sound, std::string_view container, float x,
                               bool hint) {
    Context& c = ctx();
    if (!extra_sound.empty()) SharedClass::play_sound(c, extra_sound);
    SharedClass::play_sound(c, "click");
    // Each button works once: the bowl switches the next one on.
    object_steps::quiet_button(game_object());
    SharedClass::HorizontalGlimo_bounce(c, container, x);
    if (hint) SharedClass::enable_Rnderer(c, "indicator1");
    invoke("particlePlay", 1);
}

void scene3::cap(float x, float y, std::string_view on_complete) {
    Context& c = ctx();
    GameObject& self = game_object();
    const std::string& name = self.name();
    SharedClass::play_sound(c, "click");
    // The parent changes before the move starts: the move is local, so x and y count from the new
    // parent.
    SharedClass::change_Parent(c, name, "main 1");
    // Off at once, so that the cap takes no second tap while its move is still waiting to start.
    if (auto* collider = self.get<BoxCollider>()) collider->set_enabled(false);
    if (name == "cap_water_bottle") SharedClass::enable_boxcollider(c, "bottle_w");
    SharedClass::disable_Rnderer(c, "indicator1");
    // vanilla1 wakes at the tap itself, whereas Milk1 waits for the completion call of its cap's
    // move.
    if (name == "cap_vanilla") {
        object_steps::wake_button(c, "vanilla1");
    }
    SharedClass::DestroyDrag(c, self);
    // The cap waits 1 s and then travels for 0.5 s, so a completion call comes about 1.5 s after
    // the tap.
    TweenArgs away = TweenArgs::Hash("x", x, "y", y, "easetype", EaseType::easeInOutBounce,
                                     "islocal", true, "time", 0.5, "delay", 1);
    // The target is the cap itself, because its own copy of the script holds the method to be
    // called.
    if (!on_complete.empty()) away.set("OnComplete", on_complete).set("OnCompleteTarget", &self);
    c.tweens().move_to(self, away);
}

void scene3::MilkBottle() {
    object_steps::wake_button(ctx(), "Milk1");
}

void scene3::water_bottle() {
    SharedClass::enable_boxcollider(ctx(), "bottle_w");
}

// Scene3_1::start() chooses what to set up by SceneCount, so the number has to be stored before
// that scene starts.
void scene3::before_leaving() {
    GameManager::Instance().SceneCount = scene_table::number_of(kLeadsTo);
}
