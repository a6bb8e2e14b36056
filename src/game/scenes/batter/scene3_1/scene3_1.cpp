/*
 * Runs the juice machine from the press of "onbutton" to a full bowl, and gives the pictures the
 * look of the selected fruit. start() picks the machine scene's or the mixing scene's set-up by
 * GameManager.SceneCount. The press starts machineWorking(), whose last step sets
 * GameManager.filling1; update() then raises the bowl's fill frame by frame until bowl_full()
 * clears the flag, stops the sounds and streams and offers the way on. Through the static
 * instance, juice_colour() hands the fruit's colour to the mixing scene's pour.
 */
#include "game/scenes/batter/scene3_1/scene3_1.hpp"

#include <array>
#include <string>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/content_list.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/tween_steps.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

Scene3_1* Scene3_1::instance = nullptr;

namespace {

constexpr int kJuiceScene = 3;   // SceneCount in "Scene3.1"
constexpr int kMixingScene = 4;  // SceneCount in "Scene4"
// A thousandth a frame at 60 frames a second: the bowl is full in about 17 s.
constexpr float kFillPerSecond = 0.06f;

constexpr std::array<std::string_view, 3> kPlacedPieces = {"Fruit_placed1", "Fruit_placed2",
                                                           "Fruit_placed3"};

// The list's entry for the fruit, or null after one content warning: a fruit the
// content has no entry for keeps what the scene was drawn with.
template <class T>
const T* entry(Context& c, const std::vector<T>& list, std::string_view list_name, int fruit) {
    return content_list::entry(c, list, list_name, fruit, "no entry for that fruit");
}

}  // namespace

// machineWorking and particleComplete are started by name with start_routine(), so the strings
// here and in those calls must stay the same.
void Scene3_1::describe(ScriptTable<Scene3_1>& t) {
    t.field("colrs_fruits", &Scene3_1::colrs_fruits);
    t.field("layer_filling", &Scene3_1::layer_filling);
    t.field("bowl_layers", &Scene3_1::bowl_layers);
    t.field("array_fruits", &Scene3_1::array_fruits);
    t.routine("machineWorking", &Scene3_1::machineWorking);
    t.routine("particleComplete", &Scene3_1::particleComplete);
    describe_completion(t);
}

std::span<const drag_extras::Extra> Scene3_1::drag_extras() {
    using drag_extras::Test;
    using drag_extras::When;
    static constexpr drag_extras::Extra kExtras[] = {
        {When::Press, Test::Tag, "fruits",
         [](Context& c) { SharedClass::play_sound(c, "click5"); }},
    };
    return kExtras;
}

// The pointer is cleared only while it still names this copy: if a newer copy has started in the
// meantime, its entry must survive the older one's end.
Scene3_1::~Scene3_1() {
    if (instance == this) instance = nullptr;
}

void Scene3_1::start() {
    Context& c = ctx();
    instance = this;
    c.main_camera().aspect = 1.5f;
    c.log().info("in Start");
    GameManager& gm = GameManager::Instance();
    // fruit_piece() counts the dropped pieces from here and builds the name "Fruit_n" from the
    // count, so a leftover 2 would make the first piece show Fruit_3.
    gm.fruit_count = 0;
    // Any other SceneCount leaves the pictures as the scene was drawn.
    if (gm.SceneCount == kJuiceScene) {
        show_fruit_in_machine(gm.selected_fruit);
        // If the flag were still true from an earlier visit, update() would fill the bowl before
        // the machine had been started.
        gm.filling1 = false;
    } else if (gm.SceneCount == kMixingScene) {
        c.log().info("inn 1122");
        show_juice_in_mixing_bowls(gm.selected_fruit);
    }
}

// Each list is looked up separately, so a fruit missing from one list leaves only that list's
// pictures or colours unchanged.
void Scene3_1::show_fruit_in_machine(int fruit) {
    Context& c = ctx();
    if (const auto* picture = entry(c, array_fruits, "array_fruits", fruit)) {
        // The pass with i = 2 dresses Fruit_placed2 and Fruit_2. The Fruit_n objects are those
        // fruit_piece() shows as pieces drop; the placed ones are shrunk by machineWorking().
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            object_steps::set_picture(c, "Fruit_placed" + n, *picture, "array_fruits");
            object_steps::set_picture(c, "Fruit_" + n, *picture, "array_fruits");
        }
    }
    if (const Color* colour = entry(c, colrs_fruits, "colrs_fruits", fruit)) {
        for (std::string_view stream : {"juice_particle", "juice_particle (1)"})
            if (auto* p = SharedClass::component<ParticleSystem>(c, "colrs_fruits", stream))
                p->set_start_color(*colour);
    }
    if (const auto* picture = entry(c, array_fruits, "array_fruits", fruit))
        for (std::string_view piece : {"Fruit_11", "Fruit_22", "Fruit_33"})
            object_steps::set_picture(c, piece, *picture, "array_fruits");
    if (const auto* juice = entry(c, layer_filling, "layer_filling", fruit))
        object_steps::set_picture(c, "machine_juice", *juice, "layer_filling");
    // bowl_liquid is a UI image, whose fill amount update() raises, so its sprite is set on that
    // component and not through set_picture().
    if (const auto* juice = entry(c, bowl_layers, "bowl_layers", fruit))
        if (auto* image = SharedClass::component<UIImage>(c, "bowl_layers", "bowl_liquid"))
            image->sprite = *juice;
}

// The juice is drawn in two places here: juice_bowl() later shrinks bowl_liquid_1 while it grows
// bowl_liquid_2, so both need the same fruit's picture.
void Scene3_1::show_juice_in_mixing_bowls(int fruit) {
    Context& c = ctx();
    if (const auto* juice = entry(c, bowl_layers, "bowl_layers", fruit)) {
        object_steps::set_picture(c, "bowl_liquid_1", *juice, "bowl_layers");
        object_steps::set_picture(c, "bowl_liquid_2", *juice, "bowl_layers");
    }
}

void Scene3_1::on_pointer_down() {
    if (game_object().name() != "onbutton") return;
    Context& c = ctx();
    SharedClass::play_sound(c, "click");
    // Quieted before the routine starts, since a second press would run another machineWorking()
    // beside the first.
    object_steps::quiet_button(game_object());
    SharedClass::enable_animator(c, "Griding");
    SharedClass::play_sound(c, "Mixture machine_sound");
    for (std::string_view piece : kPlacedPieces) SharedClass::enable_animator(c, piece);
    start_routine("machineWorking");
    invoke("particlePlay", 1);
}

// Counted from the press, the jar starts to fill and the pieces to shrink at 0.1 s, the first
// stream runs at 4.1 s, and the second stream and the bowl's filling start at 5.1 s.
Routine Scene3_1::machineWorking() {
    Context& c = ctx();
    co_await wait(0.1);
    tween_steps::scale_to(c, "machine_juice",
                          TweenArgs::Hash("y", 1, "easetype", EaseType::linear, "speed", 0.3));
    for (std::string_view piece : kPlacedPieces)
        tween_steps::scale_to(
            c, piece, TweenArgs::Hash("x", 0, "y", 0, "easetype", EaseType::linear, "speed", 0.3));
    co_await wait(4);
    SharedClass::play_sound(c, "dragging");
    SharedClass::play_particle(c, "juice_particle");
    co_await wait(1);
    SharedClass::play_particle(c, "juice_particle (1)");
    // The jar runs dry just as the bowl is full, so no stream pours from an empty jar.
    tween_steps::scale_to(
        c, "machine_juice",
        TweenArgs::Hash("y", 0, "easetype", EaseType::linear, "time", 1 / kFillPerSecond));
    // Set in the same step that starts emptying the jar: both then take 1 / 0.06, about 16.7 s,
    // for a bowl that starts empty. Setting it earlier would fill the bowl ahead of the jar.
    GameManager::Instance().filling1 = true;
}

// The bowl fills by the frame's time, so it takes as long at any frame rate.
void Scene3_1::update() {
    GameManager& gm = GameManager::Instance();
    if (!gm.filling1) return;
    auto* bowl = SharedClass::component<UIImage>(ctx(), "fill", "bowl_liquid");
    // A bowl that is already full is left alone, so bowl_full() is called only by a step that
    // takes the fill from below 1 to 1.
    if (!bowl || bowl->fill_amount() >= 1) return;
    // At 30 frames a second a step is 0.06 / 30 = 0.002, so half as many steps fill the bowl in
    // the same time.
    bowl->set_fill_amount(bowl->fill_amount() + kFillPerSecond * ctx().delta_time());
    if (bowl->fill_amount() >= 1) bowl_full();
}

// Ends what the press and machineWorking() set going. Clearing filling1 first keeps update() from
// doing any more work on the bowl.
void Scene3_1::bowl_full() {
    Context& c = ctx();
    GameManager::Instance().filling1 = false;
    SharedClass::stop_sound(c, "Mixture machine_sound");
    SharedClass::stop_particle(c, "juice_particle");
    SharedClass::stop_sound(c, "dragging");
    SharedClass::stop_particle(c, "juice_particle (1)");
    SharedClass::disable_animator(c, "Griding");
    start_routine("particleComplete");
    completion::offer_next(c, 0.6);
}

Routine Scene3_1::particleComplete() {
    return completion::two_stage(*this, {});
}

// With SceneCount at 4, the copy in the mixing scene dresses the mixing bowls and leaves the
// machine's set-up alone.
void Scene3_1::before_leaving() {
    GameManager::Instance().SceneCount = kMixingScene;
}

Color Scene3_1::juice_colour(Context& c) {
    const int fruit = GameManager::Instance().selected_fruit;
    // Turns down a null or removed copy and a fruit outside its list: with five colours only 0 to
    // 4 pass. The indexing below relies on this test.
    auto has_colour = [fruit](const Scene3_1* s) {
        return s && !s->is_removed() && fruit >= 0 &&
               fruit < static_cast<int>(s->colrs_fruits.size());
    };
    if (has_colour(instance)) return instance->colrs_fruits[fruit];
    c.content_error("juice colour", "Scene3_1.instance",
                    "no started copy with a colour for fruit " + std::to_string(fruit) +
                        "; taking this scene's own, or white");
    // This lookup may find no copy, or one without the colour; the same test covers both, and
    // white is the last resort.
    const auto* own = c.find_script<Scene3_1>();
    return has_colour(own) ? own->colrs_fruits[fruit] : Color::white();
}
