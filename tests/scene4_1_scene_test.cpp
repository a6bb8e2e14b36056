// The dough sheet scene as shipped: the handle, the pin that rolls only while it is
// held, the finished sheet reopening the scene, "next" from the second pass on,
// and the exits of scene4_1 and scene4_2.

#include <gtest/gtest.h>
#include <string>

#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/scenes/batter/scene4_1/scene4_1.hpp"
#include "game/scenes/batter/scene4_1/scene4_2.hpp"
#include "shipped_scene.hpp"

using namespace crumb;

namespace {

// "Scene4_1" with the counters an arrival from the mixing scene (or a replay) leaves.
struct DoughScene : crumb::testing::ShippedScene {
    static const char* arrive(int scene_count) {
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 5;
        GameManager::Instance().SceneCount = scene_count;
        GameManager::Instance().ovenCount = 4;
        GameManager::Instance().count_bowls = 2;
        return "Scene4_1";
    }
    explicit DoughScene(int scene_count = 0) : ShippedScene(arrive(scene_count)) {}
    float local_x(const char* name) { return local(name).x; }
};

TEST(Scene4_1Rolling, ReleasingThePinPausesTheSheetAndTheNextPressCarriesOn) {
    DoughScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.seconds(1.2);
    s.tap("handle");
    s.seconds(4);  // the dough drops, the pin slides in
    ASSERT_NEAR(s.local_x("Tool1"), 0.25f, 1e-4);

    s.press("Tool1");
    s.seconds(1);
    EXPECT_TRUE(s.playing("dragging"));
    s.release();
    const float paused_at = s.animator("Doughs").state_time();
    EXPECT_NEAR(paused_at, 1.0f, 0.05f);
    EXPECT_FALSE(s.animator("Doughs").enabled());
    EXPECT_FALSE(s.animator("Tool1").enabled());
    EXPECT_FALSE(s.playing("dragging"));
    const Vec3 pin_at = s.world().find("pin")->transform().local_position();

    s.seconds(2);  // let go: nothing rolls
    EXPECT_EQ(s.animator("Doughs").state_time(), paused_at);
    EXPECT_EQ(s.world().find("pin")->transform().local_position(), pin_at);
    EXPECT_EQ(GameManager::Instance().SceneCount, 0);

    s.press("Tool1");
    s.seconds(1.5);
    EXPECT_GT(s.animator("Doughs").state_time(), paused_at + 1.4f);
    EXPECT_TRUE(s.world().find("Tool1")->get<BoxCollider>()->enabled()) << "finished too soon";

    // The rest of the 4 s clip, still held: the sheet is done and the pin leaves.
    s.seconds(1.6);
    EXPECT_FALSE(s.world().find("Tool1")->get<BoxCollider>()->enabled());
    EXPECT_EQ(s.world().find("Tool1")->get<scene4_1>(), nullptr);
    EXPECT_FALSE(s.playing("dragging"));
    s.release();  // the pin's script has gone: the release plays nothing
    EXPECT_FALSE(s.playing("dragging"));
    s.seconds(2.3);
    EXPECT_EQ(GameManager::Instance().SceneCount, 1);
    EXPECT_EQ(s.world().scene_name(), "Scene4_1");
    EXPECT_NEAR(s.local_x("Tool1"), 12.0f, 1e-4) << "a fresh scene, the pin back off screen";
}

TEST(Scene4_1Rolling, APressWhileTheDoughWaitsHidesTheBallAndShowsTheRollingDough) {
    DoughScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.seconds(1.2);
    s.tap("handle");
    s.seconds(4);
    auto* ball = s.world().find("dough_mc")->get<SpriteRenderer>();
    auto* dough = s.world().find("Doughs")->get<SpriteRenderer>();
    ASSERT_TRUE(ball->enabled());
    ASSERT_FALSE(dough->enabled());
    // The ball lies where the rolling clip starts, so the swap does not jump.
    Vec3 ball_at = s.world().find("dough_mc")->transform().position();
    Vec3 dough_at = s.world().find("Doughs")->transform().position();
    EXPECT_NEAR(ball_at.x, dough_at.x, 1e-3);
    EXPECT_NEAR(ball_at.y, dough_at.y, 1e-3);
    s.press("Tool1");
    EXPECT_FALSE(ball->enabled());
    EXPECT_TRUE(dough->enabled());
    EXPECT_FALSE(s.world().find("hold hand")->get<SpriteRenderer>()->enabled());
}

// "next" stays off screen until a sheet is finished; from then on every pass
// slides it in a second after the scene opens.
TEST(Scene4_1Next, HiddenOnTheFirstPassAndShownFromTheSecond) {
    struct Case {
        int scene_count;
        float x_after_two_seconds;
    };
    for (Case c : {Case{0, 520}, Case{1, 388}, Case{3, 388}}) {
        DoughScene s(c.scene_count);
        ASSERT_TRUE(s.opened) << s.out.str();
        s.seconds(0.9);
        EXPECT_EQ(s.local_x("next"), 520)
            << "before the first second, SceneCount " << c.scene_count;
        EXPECT_FALSE(s.world().find("handle")->get<BoxCollider>()->enabled());
        s.seconds(1.1);
        EXPECT_NEAR(s.local_x("next"), c.x_after_two_seconds, 1e-3)
            << "SceneCount " << c.scene_count;
        EXPECT_TRUE(s.world().find("handle")->get<BoxCollider>()->enabled());
        EXPECT_TRUE(s.world().find("indicator1")->get<SpriteRenderer>()->enabled());
        EXPECT_EQ(GameManager::Instance().count_bowls, 0);
    }
}

// Both scripts leave for the shapes through the loading screen and clear the
// oven's count; neither touches SceneCount.
TEST(Scene4_1Exit, BothDoughScriptsLeaveForTheShapesAndClearTheOvenCount) {
    auto leave_with = [](auto add_script) {
        crumb::testing::EngineFixture t;
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        GameManager::Instance().ovenCount = 3;
        GameManager::Instance().SceneCount = 2;
        t.log.enable_traces("sound,scene");
        t.world.create_object("click4").add<AudioSource>();
        for (const char* p : {"CompleteParticle", "Spiral_02.1.2 Fairydust2"})
            t.world.create_object(p).add<ParticleSystem>();
        for (const char* a : {"particle", "particle2"}) t.world.create_object(a).add<AudioSource>();
        Script* script = add_script(t.world, t.world.create_object("dough"));
        t.frames(1);
        script->call("next");
        EXPECT_EQ(LoadingScene::SceneNumber, 6);
        EXPECT_EQ(GameManager::Instance().ovenCount, 0);
        EXPECT_EQ(GameManager::Instance().SceneCount, 2);
        EXPECT_EQ(t.count("sound: play click4"), 1);
        t.frames(1);
        EXPECT_NE(t.text().find("LoadingScene"), std::string::npos) << t.text();
    };
    leave_with([](World& w, GameObject& o) -> Script* { return w.add_script<scene4_1>(o); });
    leave_with([](World& w, GameObject& o) -> Script* { return w.add_script<scene4_2>(o); });
}

}  // namespace
