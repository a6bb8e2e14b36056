// The shipped juice machine and mixing scenes, opened for every fruit of the
// selection screen: each fruit's own juice, jar, bowl and batter pictures, in the
// selection screen's order, and nothing the scripts name missing.

#include <gtest/gtest.h>

#include <string>

#include "content_test_support.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/scenes/batter/scene3_1/scene3_1.hpp"
#include "game/flow/game_manager.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

// The position in this list is the value put in selected_fruit, and the spelling is pasted into
// the expected picture names, so reordering or renaming an entry changes what every check below
// expects.
const char* const kFruits[] = {"apple",  "banana",     "strawberry", "orange",
                               "grapes", "watermelon", "pineapple",  "cherry",
                               "mango",  "kiwi",       "blueberry"};

// Gives a word in place of a name when the object, its renderer or its picture is missing, so a
// failed comparison tells "(absent)" from "(none)" instead of crashing on a null pointer.
std::string sprite_of(World& w, const char* name) {
    GameObject* o = w.find(name);
    if (!o) return "(absent)";
    auto* r = o->get<SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : "(none)";
}

TEST(JuiceScenesContent, EveryFruitGetsItsOwnJuiceAndBatter) {
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    for (int k = 0; k < 11; ++k) {
        const std::string fruit = kFruits[k];
        // The manager outlives each pass of the loop, so it is reset first and the fruit chosen
        // afterwards, before any scene opens.
        GameManager::reset_for_new_run();
        GameManager::Instance().selected_fruit = k;

        GameManager::Instance().SceneCount = 3;
        testing_support::TestWorld juice(game_scripts(), &content);
        ASSERT_TRUE(juice.world.open_scene("Scene3.1")) << juice.world.fatal_error();
        juice.world.step(1.0 / 60);
        for (const char* piece : {"Fruit_11", "Fruit_22", "Fruit_33", "Fruit_1", "Fruit_placed3"})
            EXPECT_EQ(sprite_of(juice.world, piece), "fruit_" + fruit) << piece;
        EXPECT_EQ(sprite_of(juice.world, "machine_juice"), "juice_jar_" + fruit);
        // This picture sits on a UIImage, while sprite_of looks only at a SpriteRenderer.
        auto* bowl = juice.world.find("bowl_liquid")->get<UIImage>();
        EXPECT_EQ(bowl->sprite->name, "juice_bowl_" + fruit);
        const Color colour = juice.world.find("juice_particle")->get<ParticleSystem>()->start_color;
        EXPECT_EQ(juice.world.find("juice_particle (1)")->get<ParticleSystem>()->start_color,
                  colour);
        // Two streams both left white would pass the equality check above.
        EXPECT_FALSE(colour == Color::white()) << fruit;
        EXPECT_EQ(juice.out.str().find("warning"), std::string::npos) << juice.out.str();

        // No reset here: the mixing scene has to open with the same selected_fruit.
        GameManager::Instance().SceneCount = 4;
        testing_support::TestWorld mixing(game_scripts(), &content);
        ASSERT_TRUE(mixing.world.open_scene("Scene4")) << mixing.world.fatal_error();
        mixing.world.step(1.0 / 60);
        for (const char* juice_in : {"bowl_liquid_1", "bowl_liquid_2"})
            EXPECT_EQ(sprite_of(mixing.world, juice_in), "juice_bowl_" + fruit) << juice_in;
        // The pour reads the same colour the machine's streams had.
        EXPECT_EQ(Scene3_1::juice_colour(mixing.world), colour) << fruit;
        auto* mixer = mixing.world.find("mixtureMachine")->get<collider1>();
        ASSERT_NE(mixer, nullptr);
        // Eleven fruits with three stages each; stopping on a mismatch keeps the indexing below in
        // range, its highest index being 3 * 10 + 3 - 1 = 32.
        ASSERT_EQ(mixer->mixing_layers.size(), 33u);
        for (int stage = 1; stage <= 3; ++stage) {
            // Layers lie in blocks of three per fruit: strawberry (k = 2) has indexes 6 to 8, so
            // stage 1 is layer 6, "mixing_strawberry_1".
            GameObject* layer = mixer->mixing_layers[3 * k + stage - 1];
            EXPECT_EQ(layer->get<SpriteRenderer>()->sprite->name,
                      "mixing_" + fruit + "_" + std::to_string(stage));
            // After the first frame each layer has its picture but is still fully transparent.
            EXPECT_FLOAT_EQ(layer->get<SpriteRenderer>()->color.a, 0);
        }
        EXPECT_EQ(mixing.out.str().find("warning"), std::string::npos) << mixing.out.str();
    }
}

}  // namespace
