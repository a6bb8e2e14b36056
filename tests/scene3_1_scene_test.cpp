// The juice machine scene script (Scene3_1): its start-up in either of its two
// scenes, the start button and the grinding, the bowl that fills by time,
// the way out, and the copy the mixing scene reads the juice colour through.

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.hpp"
#include "game/scenes/batter/scene3_1/scene3_1.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"

using namespace crumb;

namespace {

const char* const kPictured[] = {"Fruit_placed1", "Fruit_placed2", "Fruit_placed3",
                                 "Fruit_1",       "Fruit_2",       "Fruit_3",
                                 "Fruit_11",      "Fruit_22",      "Fruit_33",
                                 "machine_juice", "bowl_liquid_1", "bowl_liquid_2"};
const char* const kStreams[] = {"juice_particle", "juice_particle (1)"};
const char* const kPlaced[] = {"Fruit_placed1", "Fruit_placed2", "Fruit_placed3"};

Color fruit_colour(int k) {
    return {0.1f * k, 0.5f, 1 - 0.1f * k, 1};
}

// The machine's objects with the pictures the scene is drawn with, and the script
// on "onbutton" holding ten fruits' pictures and colours.
struct MachineRig : crumb::testing::EngineFixture {
    explicit MachineRig(int scene_count = 3, int fruit = 4) {
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        Scene3_1::instance = nullptr;
        GameManager& gm = GameManager::Instance();
        gm.SceneCount = scene_count;
        gm.selected_fruit = fruit;
        gm.fruit_count = 2;
        gm.filling1 = true;  // as a visit that never finished would leave it
        log.enable_traces("sound,particle");
        for (const char* s :
             {"click", "click4", "particle", "particle2", "dragging", "Mixture machine_sound"})
            world.create_object(s).add<AudioSource>();
        for (const char* p : {"GudTemp1", "CompleteParticle", "Spiral_02.1.2 Fairydust2"})
            world.create_object(p).add<ParticleSystem>();
        for (const char* s : kStreams) world.create_object(s).add<ParticleSystem>();
        for (const char* name : kPictured)
            world.create_object(name).add<SpriteRenderer>()->sprite = &drawn;
        for (const char* name : kPlaced) world.find(name)->add<Animator>()->set_enabled(false);
        world.create_object("Griding").add<Animator>()->set_enabled(false);
        bowl = world.create_object("bowl_liquid").add<UIImage>();
        bowl->sprite = &drawn;
        bowl->set_fill_amount(0);
        world.create_object("next").transform().set_local_position({520, 0, 0});
        for (int k = 0; k < 10; ++k) {
            pictures[k].name = "fruit " + std::to_string(k);
            jars[k].name = "jar " + std::to_string(k);
            bowls[k].name = "bowl " + std::to_string(k);
        }
        button = &world.create_object("onbutton");
        button->add<BoxCollider>()->set_enabled(false);
        button->add<Animator>()->set_enabled(false);
        script = world.add_script<Scene3_1>(*button);
        for (int k = 0; k < 10; ++k) {
            script->array_fruits.push_back(&pictures[k]);
            script->layer_filling.push_back(&jars[k]);
            script->bowl_layers.push_back(&bowls[k]);
            script->colrs_fruits.push_back(fruit_colour(k));
        }
    }
    void until(double t) { seconds(t - world.time()); }
    const Sprite* sprite(const char* name) {
        return world.find(name)->get<SpriteRenderer>()->sprite;
    }
    bool animating(const char* name) { return world.find(name)->get<Animator>()->enabled(); }
    // Presses the start button once it is live.
    void press_start() {
        button->get<BoxCollider>()->set_enabled(true);
        script->on_pointer_down();
    }

    Sprite drawn{.name = "drawn", .path = ""};
    Sprite pictures[10], jars[10], bowls[10];
    GameObject* button = nullptr;
    Scene3_1* script = nullptr;
    UIImage* bowl = nullptr;
};

TEST(JuiceMachineStart, GivesThePicturesOfTheSceneItIsIn) {
    struct Case {
        int scene_count;
        bool machine, mixing;
    };
    const Case cases[] = {{3, true, false}, {4, false, true}, {0, false, false}, {5, false, false}};
    for (const Case& c : cases) {
        MachineRig t(c.scene_count, 7);
        t.frames(1);
        EXPECT_EQ(t.count("info: in Start"), 1) << c.scene_count;
        EXPECT_EQ(t.count("info: inn 1122"), c.mixing ? 1 : 0) << c.scene_count;
        EXPECT_EQ(Scene3_1::instance, t.script);
        EXPECT_EQ(GameManager::Instance().fruit_count, 0);
        for (const char* name : {"Fruit_placed1", "Fruit_1", "Fruit_3", "Fruit_22", "Fruit_33"})
            EXPECT_EQ(t.sprite(name), c.machine ? &t.pictures[7] : &t.drawn) << name;
        EXPECT_EQ(t.sprite("machine_juice"), c.machine ? &t.jars[7] : &t.drawn);
        EXPECT_EQ(t.bowl->sprite, c.machine ? &t.bowls[7] : &t.drawn);
        for (const char* s : kStreams)
            EXPECT_EQ(t.world.find(s)->get<ParticleSystem>()->start_color,
                      c.machine ? fruit_colour(7) : Color::white());
        for (const char* name : {"bowl_liquid_1", "bowl_liquid_2"})
            EXPECT_EQ(t.sprite(name), c.mixing ? &t.bowls[7] : &t.drawn) << name;
        // Only the juice scene starts with an empty bowl that does not fill.
        EXPECT_EQ(GameManager::Instance().filling1, !c.machine);
        EXPECT_EQ(t.count("warning"), 0) << t.text();
    }
}

// The rewarded blueberry (10) with content that has only ten fruits: the scene
// keeps its own pictures and says so once for each list, and does not read past them.
TEST(JuiceMachineStart, AFruitWithoutEntriesKeepsTheDrawnPictures) {
    MachineRig t(3, 10);
    t.frames(2);
    EXPECT_EQ(t.sprite("Fruit_1"), &t.drawn);
    EXPECT_EQ(t.sprite("machine_juice"), &t.drawn);
    EXPECT_EQ(t.bowl->sprite, &t.drawn);
    for (const char* list : {"array_fruits", "colrs_fruits", "layer_filling", "bowl_layers"})
        EXPECT_EQ(t.count(std::string("warning: ") + list + " \"10\""), 1) << t.text();
}

TEST(JuiceMachine, StartButtonGrindsThenBothStreamsRunAndTheBowlFills) {
    MachineRig t;
    t.frames(1);
    double pressed = t.world.time();
    t.press_start();
    EXPECT_FALSE(t.button->get<BoxCollider>()->enabled());
    EXPECT_FALSE(t.button->get<Animator>()->enabled());
    EXPECT_TRUE(t.animating("Griding"));
    for (const char* p : kPlaced) EXPECT_TRUE(t.animating(p));
    EXPECT_EQ(t.count("sound: play Mixture machine_sound"), 1);

    t.seconds(4.05);
    EXPECT_EQ(t.count("particle: play juice_particle\n"), 0);
    EXPECT_NEAR(t.world.find("machine_juice")->transform().local_scale().y, 1, 1e-4);
    t.seconds(0.1);  // 4.1 s after the press
    EXPECT_EQ(t.count("particle: play juice_particle\n"), 1);
    EXPECT_EQ(t.count("sound: play dragging"), 1);
    EXPECT_EQ(t.count("particle: play juice_particle (1)"), 0);
    EXPECT_FALSE(GameManager::Instance().filling1);
    EXPECT_FLOAT_EQ(t.bowl->fill_amount(), 0);
    t.until(pressed + 5.15);
    EXPECT_EQ(t.count("particle: play juice_particle (1)"), 1);
    EXPECT_TRUE(GameManager::Instance().filling1);
    // The pieces have shrunk away at 0.3 a second (4.7 s for the whole scale).
    for (const char* p : kPlaced)
        EXPECT_FLOAT_EQ(t.world.find(p)->transform().local_scale().x, 0) << p;
    // A tenth of a second after the press, then the shared celebration one second on.
    EXPECT_EQ(t.count("particle: play GudTemp1"), 1);
}

// The bowl fills by time: about 16.7 s at any frame rate (at 30 frames a second it
// took 38.5 s, at 120 only 13.4). It stops at the first full value, and everything
// the machine started stops with it, once.
TEST(JuiceMachine, BowlFillsInTheSameTimeAtAnyFrameRateAndStopsOnceFull) {
    for (const double fps : {30.0, 60.0, 120.0}) {
        SCOPED_TRACE(fps);
        MachineRig t;
        t.frames(1);
        GameManager::Instance().filling1 = true;
        t.seconds(16.4, 1 / fps);
        EXPECT_LT(t.bowl->fill_amount(), 1);
        EXPECT_TRUE(GameManager::Instance().filling1);
        t.seconds(0.4, 1 / fps);
        EXPECT_FLOAT_EQ(t.bowl->fill_amount(), 1);
        EXPECT_FALSE(GameManager::Instance().filling1);
        EXPECT_EQ(t.world.tweens().count(*t.world.find("next")), 1);
        t.seconds(1, 1 / fps);
        for (const char* line :
             {"sound: stop Mixture machine_sound", "sound: stop dragging",
              "particle: stop juice_particle\n", "particle: stop juice_particle (1)"})
            EXPECT_EQ(t.count(line), 1) << line;
        EXPECT_FALSE(t.animating("Griding"));
        EXPECT_EQ(t.count("particle: play CompleteParticle"), 1);
    }
}

TEST(JuiceMachine, NextSlidesInWhenFullAndLeadsToTheMixingScene) {
    MachineRig t;
    t.frames(1);
    GameManager::Instance().filling1 = true;
    t.seconds(16.5);
    EXPECT_TRUE(GameManager::Instance().filling1) << "0.06 a second";
    t.seconds(0.3);
    EXPECT_FALSE(GameManager::Instance().filling1);
    t.seconds(0.7);
    EXPECT_FLOAT_EQ(t.world.find("next")->transform().local_position().x, 388);
    t.script->next();
    EXPECT_EQ(GameManager::Instance().SceneCount, 4);
    EXPECT_EQ(LoadingScene::SceneNumber, 4);
    EXPECT_EQ(t.count("sound: play click4"), 1);
}

TEST(JuiceMachine, PressesOnOtherObjectsDoNothing) {
    MachineRig t;
    auto* other = t.world.add_script<Scene3_1>(t.world.create_object("juice colours"));
    t.frames(1);
    other->on_pointer_down();
    t.seconds(6);
    EXPECT_FALSE(t.animating("Griding"));
    EXPECT_EQ(t.count("sound: play Mixture machine_sound"), 0);
    EXPECT_EQ(t.count("particle: play juice_particle"), 0);
}

// What the mixing scene's pour reads: the started copy while it lives; after it
// has gone, one warning and the open scene's own copy, or white.
TEST(JuiceColour, ComesFromTheLiveCopyAndNeverFromOneThatHasGone) {
    MachineRig t(4, 3);
    t.frames(1);
    EXPECT_EQ(Scene3_1::juice_colour(t.world), fruit_colour(3));
    EXPECT_EQ(t.count("warning"), 0);

    // The copy's object goes (a scene replaced): no pointer to it stays behind.
    t.world.destroy(*t.button);
    t.frames(1);
    EXPECT_EQ(Scene3_1::instance, nullptr);
    EXPECT_EQ(Scene3_1::juice_colour(t.world), Color::white());
    EXPECT_EQ(Scene3_1::juice_colour(t.world), Color::white());
    EXPECT_EQ(t.count("warning: juice colour \"Scene3_1.instance\""), 1) << t.text();

    // A copy of the scene's own that has not started yet gives its entry.
    auto* own = t.world.add_script<Scene3_1>(t.world.create_object("juice colours"));
    for (int k = 0; k < 4; ++k) own->colrs_fruits.push_back(fruit_colour(9 - k));
    EXPECT_EQ(Scene3_1::instance, nullptr);
    EXPECT_EQ(Scene3_1::juice_colour(t.world), fruit_colour(6));
}

TEST(JuiceColour, AFruitTheCopyHasNoColourForIsWhite) {
    MachineRig t(4, 10);
    t.frames(1);
    EXPECT_EQ(Scene3_1::juice_colour(t.world), Color::white());
    EXPECT_EQ(t.count("warning: juice colour"), 1);
}

}  // namespace
