// The shipped assembly and decoration scenes: every design button reaches a
// design that exists (a picture in its list, a template for its number), so a
// change of the generator that leaves a button without its design shows here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_test_support.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

// The shipped scene opened on a stand-in of the colouring scene's cake.
struct ShippedScene {
    explicit ShippedScene(const char* name) : t(game_scripts(), &content) {
        GameObject& cake = t.world.create_object("Cake_Delicious");
        t.world.dont_destroy_on_load(cake);
        EXPECT_TRUE(t.world.open_scene(name)) << t.world.fatal_error();
        t.world.step(1.0 / 60);
    }
    // Every design button of the scene (a sprite button bound to one of `methods`),
    // its panel brought out as its category button would.
    template <class F>
    int each_design_button(std::initializer_list<std::string_view> methods, F f) {
        int n = 0;
        const std::vector<GameObject*> scene = t.world.objects();  // taps add objects
        for (GameObject* o : scene) {
            auto* button = o->get<SpriteButton>();
            if (!button) continue;
            for (std::string_view m : methods)
                if (button->binding.method == m) {
                    o->transform().parent()->set_active(true);
                    f(*o, *button);
                    ++n;
                }
        }
        return n;
    }
    ContentStore content{CRUMB_DEFAULT_CONTENT};
    testing_support::TestWorld t;
};

TEST(ShippedDecorations, EveryDesignButtonDropsADecorationThatCanBeEaten) {
    ShippedScene s("Scene8");
    GameObject* cake = s.t.world.find("Cake_Delicious");
    std::size_t placed = 0;
    const int buttons = s.each_design_button(
        {"fruit_func", "bunties_func", "cream_func"}, [&](GameObject& o, SpriteButton& b) {
            b.tap();
            const auto copies = s.t.world.find_with_tag("fruits_11");
            ASSERT_EQ(copies.size(), ++placed) << o.name() << " placed nothing";
            GameObject* copy = copies.back();
            EXPECT_EQ(copy->transform().parent(), cake) << o.name();
            ASSERT_NE(copy->get<SpriteRenderer>(), nullptr) << copy->name();
            EXPECT_NE(copy->get<SpriteRenderer>()->sprite, nullptr) << copy->name();
            EXPECT_NE(copy->get<PolygonCollider>(), nullptr) << copy->name();
        });
    EXPECT_EQ(buttons, 20);
    EXPECT_EQ(s.t.out.str().find("warning"), std::string::npos) << s.t.out.str();
}

TEST(ShippedDecorations, EveryBedDesignButtonHasItsPicture) {
    ShippedScene s("Scene7");
    const int buttons = s.each_design_button(
        {"pillars_Func", "back_Func", "front_Func", "base_Func", "tree1", "tree2", "tree3"},
        [](GameObject&, SpriteButton& b) { b.tap(); });
    EXPECT_EQ(buttons, 19);
    for (const char* piece : {"pillars_placed", "back_placed", "front_placed", "base_placed",
                              "tree_placed", "tree_placed2", "tree_placed3"}) {
        GameObject* o = s.t.world.find(piece);
        ASSERT_NE(o, nullptr) << piece;
        EXPECT_EQ(o->transform().parent(), s.t.world.find("decor_Objects")) << piece;
        EXPECT_NE(o->get<SpriteRenderer>()->sprite, nullptr) << piece;
    }
    EXPECT_EQ(s.t.out.str().find("warning"), std::string::npos) << s.t.out.str();
}

}  // namespace
