// The shape cutting scene as shipped, all six passes in order: the pen drawing each
// outline under its masks, the cutters coming down, the guide dots going at the
// first cut, the panel scrolling after the third shape and "next" after the sixth.

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.hpp"
#include "game/scenes/batter/scene5/anim_complete.hpp"
#include "game/scenes/batter/scene5/scene5.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "shipped_scene.hpp"

using namespace crumb;

namespace {

struct ShapeScene : crumb::testing::ShippedScene {
    static const char* arrive() {
        GameManager::reset_for_new_run();
        GameManager::Instance().shapeCount = 4;  // what an earlier visit left
        GameManager::Instance().SceneCount = 2;
        LoadingScene::SceneNumber = 6;
        return "Scene5";
    }
    ShapeScene() : ShippedScene(arrive()) {}

    std::string name(const char* stem, int n) { return stem + std::to_string(n); }
    bool live(const std::string& button) {
        return collider_on(button.c_str()) && animator(button.c_str()).enabled();
    }
    int live_shape_buttons() {
        int live_count = 0;
        for (int n = 1; n <= 6; ++n) live_count += live(name("btn_Shape", n)) ? 1 : 0;
        return live_count;
    }
    // Frames until the machine button (or Ok) has slid in and can be pressed.
    bool until_in_and_live(const char* button) {
        return until([&] { return local(button).x == 3.93f && live(button); });
    }
};

// Each pass as the child plays it, checking what must hold at each step.
TEST(Scene5Passes, SixShapesInOrderWithTheirCuttersDotsPanelAndNext) {
    ShapeScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.seconds(0.5);
    EXPECT_EQ(GameManager::Instance().shapeCount, 0);
    EXPECT_EQ(s.live_shape_buttons(), 1);
    ASSERT_TRUE(s.live("btn_Shape1"));
    const std::size_t dots = s.world().find_with_tag("dots").size();
    ASSERT_GT(dots, 10u);

    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const std::string button = s.name("btn_Shape", n), pen = s.name("pen", n);
        const std::string machine = s.name("machine", n), sketch = s.name("sketch", n);
        s.tap(button.c_str());
        EXPECT_FALSE(s.live(button));
        EXPECT_EQ(s.live_shape_buttons(), 0);
        ASSERT_TRUE(s.object(pen.c_str()).active_self());
        auto* outline = s.object(sketch.c_str()).get<SpriteRenderer>();
        EXPECT_TRUE(outline->enabled());
        EXPECT_EQ(outline->mask_interaction, MaskInteraction::VisibleInsideMask);

        // The drawing ends with the pen's own event: one more shape drawn.
        ASSERT_TRUE(s.until([&] { return GameManager::Instance().shapeCount == n; }, 10));
        EXPECT_FALSE(s.animator(pen.c_str()).enabled());
        EXPECT_FALSE(s.playing("dragging"));
        ASSERT_TRUE(s.until_in_and_live("machine_btn"));
        EXPECT_NEAR(s.local(pen.c_str()).x, 7.84f, 1e-4) << "the pen has left";

        s.tap("machine_btn");
        s.seconds(1);
        EXPECT_NEAR(s.local(machine.c_str()).y, n == 1 ? -3.19f : -3.12f, 1e-4);
        EXPECT_EQ(s.world().find_with_tag("dots").size(), n == 1 ? dots : 0u);
        s.seconds(1.1);
        // Cut: the shape is there with its whole outline; the dots went at the first cut.
        EXPECT_TRUE(s.world().find_with_tag("dots").empty());
        EXPECT_FALSE(s.object("main_object").get<SpriteRenderer>()->enabled());
        EXPECT_EQ(outline->mask_interaction, MaskInteraction::None);
        EXPECT_TRUE(s.object(sketch.c_str()).transform().parent()->active_self());

        ASSERT_TRUE(s.until_in_and_live("Ok1"));
        s.tap("Ok1");
        s.seconds(1.7);
        EXPECT_GT(s.local(machine.c_str()).y, 14.9f) << "the machine has risen away";
        EXPECT_EQ(s.live_shape_buttons(), n < 6 ? 1 : 0);
        if (n < 6) {
            EXPECT_TRUE(s.live(s.name("btn_Shape", n + 1)));
        }
        // The panel scrolls to the last three shapes after the third, once.
        const bool scrolled = n >= 3;
        EXPECT_NEAR(s.local("grid").x, scrolled ? -7.39f : -4.39f, 1e-4);
        EXPECT_NEAR(s.local("grid (1)").x, scrolled ? -4.39f : -1.39f, 1e-4);
        EXPECT_NEAR(s.local("next").x, n == 6 ? 388.0f : 520.0f, 1e-3);
    }
    // Only "next" leads on; it asks for the baking belt and clears the pass count.
    s.tap("next");
    EXPECT_EQ(LoadingScene::SceneNumber, 7);
    EXPECT_EQ(GameManager::Instance().SceneCount, 0);
    EXPECT_EQ(s.out.str().find("warning"), std::string::npos) << s.out.str();
}

// A drawing shows only where the pen has been: the outline's masks grow in along it.
TEST(Scene5Drawing, TheOutlineAppearsBehindThePenAndStaysWholeAsItLeaves) {
    ShapeScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.tap("btn_Shape1");
    GameObject& pen = s.object("pen1");
    auto grown = [&] {
        int n = 0, all = 0;
        for (GameObject* child : pen.transform().children())
            if (child->get<SpriteMask>() && child->name() != "cover") {
                ++all;
                n += child->transform().local_scale().x > 0.99f ? 1 : 0;
            }
        return std::pair{n, all};
    };
    s.seconds(2);
    EXPECT_EQ(grown().first, 0) << "nothing drawn before the pen arrives";
    s.seconds(1.5);
    auto [part, all] = grown();
    EXPECT_GT(part, 0);
    EXPECT_LT(part, all);
    ASSERT_TRUE(s.until([&] { return GameManager::Instance().shapeCount == 1; }, 10));
    EXPECT_EQ(grown().first, grown().second);
    EXPECT_GT(s.object("cover").transform().local_scale().x, 0.99f);
}

// The machine button and Ok work by the shape count whatever the list holds; a
// count outside 1 to 6 moves no machine and celebrates all the same.
TEST(Scene5Buttons, MachineButtonWithNoShapeDrawnMovesNoMachine) {
    crumb::testing::EngineFixture t;
    GameManager::reset_for_new_run();
    t.log.enable_traces("tween,particle");
    for (const char* p : {"Gud", "CompleteParticle", "Spiral_02.1.2 Fairydust2"})
        t.world.create_object(p).add<ParticleSystem>();
    for (const char* a : {"click", "particle", "particle2"})
        t.world.create_object(a).add<AudioSource>();
    GameObject& button = t.world.create_object("machine_btn");
    button.add<BoxCollider>();
    button.add<Animator>();
    auto* script = t.world.add_script<Scene5>(button);
    t.frames(1);
    GameManager::Instance().shapeCount = 0;
    script->on_pointer_down();
    t.frames(2);
    EXPECT_EQ(t.count("move_to machine_btn"), 1);
    EXPECT_EQ(t.count("move_to machine"), 1) << t.text();
    EXPECT_FALSE(button.get<BoxCollider>()->enabled());
    t.frames(10);
    EXPECT_EQ(t.count("particle: play Gud"), 1);
}

}  // namespace
