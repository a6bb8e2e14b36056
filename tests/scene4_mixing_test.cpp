// The mixing scene: its script (scene4) and collider1's cases on "juice-bowl",
// "mixtureMachine" and "choc1", with the fade of the batter through the fruit's
// three mixing pictures to the finished batter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/register_scripts.hpp"
#include "game/scenes/batter/scene3_1/scene3_1.hpp"
#include "game/scenes/batter/scene4/scene4.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/drag.hpp"

using namespace crumb;

namespace {

const Color kJuice{0.6f, 0.3f, 0.8f, 1};

// The scene's objects where the content puts them: the mixing bowl, the juice bowl
// off to the right in its own space, the mixer up over the bowl in a space of its
// own, and `layers` mixing pictures, all transparent.
struct MixingRig : crumb::testing::EngineFixture {
    explicit MixingRig(int fruit = 4, int layers = 30, bool juice_copy = true) {
        register_game_scripts(registry);  // the trigger case tables
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        Scene3_1::instance = nullptr;
        GameManager& gm = GameManager::Instance();
        gm.selected_fruit = fruit;
        gm.SceneCount = 4;
        gm.mixing1 = 2;  // what a chocolate visit would leave
        log.enable_traces("sound,particle");
        for (const char* s : {"click", "click4", "particle", "particle2", "dragging",
                              "Mixture machine_sound", "children voice hey (1)"})
            world.create_object(s).add<AudioSource>();
        for (const char* p : {"GudTemp1", "CompleteParticle", "Spiral_02.1.2 Fairydust2",
                              "juice_particle", "mixing_particle"})
            world.create_object(p).add<ParticleSystem>();
        for (const char* a : {"mixer", "right", "left"})
            world.create_object(a).add<Animator>()->set_enabled(false);

        bowl = &world.create_object("bowl");
        bowl->transform().set_position({-1, -2, 0});
        bowl->add<BoxCollider>()->size = {2, 0.8f};
        GameObject& items = world.create_object("mixing_items", bowl);
        items.add<Animator>()->set_enabled(false);
        GameObject& poured = world.create_object("bowl_liquid_2", &items);
        poured.add<SpriteRenderer>();
        poured.transform().set_local_scale({0, 0, 1});
        for (int i = 0; i < layers; ++i)
            pictures.push_back(&picture("layer " + std::to_string(i), items));
        finished = &picture("finished batter", items);

        GameObject& place = world.create_object("juice bowl place");
        place.transform().set_position({1.01f, -0.68f, 0});
        juice_bowl = &world.create_object("juice-bowl", &place);
        juice_bowl->transform().set_local_position({10, -1.04f, 0});
        auto* volume = juice_bowl->add<BoxCollider>();
        volume->is_trigger = true;
        volume->size = {2.4f, 1.3f};
        world.add_script<Drag>(*juice_bowl);
        world.add_script<collider1>(*juice_bowl);
        world.create_object("bowl_liquid_1", juice_bowl).add<SpriteRenderer>();

        GameObject& rail = world.create_object("mixer rail");
        rail.transform().set_position({-1, -1.67f, 0});
        rail.transform().set_local_scale({2, 2, 1});
        machine = &world.create_object("mixtureMachine", &rail);
        machine->transform().set_local_position({0, 1, 0});
        auto* beaters = machine->add<BoxCollider>();
        beaters->is_trigger = true;
        beaters->size = {0.6f, 0.3f};
        beaters->offset = {0, -0.35f};
        mixer = world.add_script<collider1>(*machine);
        mixer->mixing_layers = pictures;
        mixer->final_layer = finished;

        button = &world.create_object("button11");
        button->transform().set_position({-4.7f, -1.35f, 0});
        button->add<BoxCollider>()->set_enabled(false);
        button->add<Animator>()->set_enabled(false);
        script = world.add_script<scene4>(*button);
        next = &world.create_object("next");
        next->transform().set_position({9.5f, 0.6f, 0});
        if (juice_copy) {
            auto* copy = world.add_script<Scene3_1>(world.create_object("juice colours"));
            copy->colrs_fruits.assign(11, Color::white());
            copy->colrs_fruits[fruit] = kJuice;
        }
        frames(1);
    }
    GameObject& picture(const std::string& name, GameObject& parent) {
        GameObject& o = world.create_object(name, &parent);
        o.add<SpriteRenderer>()->color = {1, 1, 1, 0};
        o.add<Animator>()->set_enabled(false);
        return o;
    }
    void until(double t) { seconds(t - world.time()); }
    float alpha(GameObject* o) { return o->get<SpriteRenderer>()->color.a; }
    bool animating(const char* name) { return world.find(name)->get<Animator>()->enabled(); }
    bool live(GameObject* o) {
        return o->get<BoxCollider>()->enabled() && o->get<Animator>()->enabled();
    }
    // The juice bowl at the mixing bowl; the contact is found in this frame.
    double pour() {
        juice_bowl->transform().set_position({0.8f, -1.7f, 0});
        frames(1);
        return world.time();
    }
    // The mixer button pressed once the juice is in: the mixer lowers to the bowl.
    void mix() {
        button->get<BoxCollider>()->set_enabled(true);
        script->on_pointer_down();
    }

    GameObject *bowl, *juice_bowl, *machine, *button, *next, *finished;
    std::vector<GameObject*> pictures;
    collider1* mixer = nullptr;
    scene4* script = nullptr;
};

TEST(MixingScene, StartsWithACelebrationAndTheJuiceBowlSlidingIn) {
    MixingRig t;
    EXPECT_EQ(GameManager::Instance().mixing1, 0);
    EXPECT_EQ(t.count("particle: play CompleteParticle"), 1);
    t.seconds(2.1);
    EXPECT_FLOAT_EQ(t.juice_bowl->transform().local_position().x, 2.74f);
    EXPECT_FLOAT_EQ(t.juice_bowl->transform().position().x, 3.75f);
    EXPECT_EQ(t.count("particle: play Spiral_02.1.2 Fairydust2"), 1);
}

// Whatever touches the juice bowl, it says "in 1"; only the mixing bowl is poured
// into.
TEST(JuiceBowl, SaysInOneForAnythingAndPoursOnlyIntoTheBowl) {
    for (const char* other : {"mixtureMachine", "spoon"}) {
        MixingRig t;
        t.seconds(2.1);
        GameObject& thing = t.world.create_object(other);
        auto* c = thing.add<BoxCollider>();
        c->size = {0.5f, 0.5f};
        thing.transform().set_position(t.juice_bowl->transform().position());
        t.seconds(3);
        EXPECT_EQ(t.count("info: in 1\n"), 1) << other;
        EXPECT_EQ(t.count("juice_particle"), 0) << other;
        EXPECT_NE(t.juice_bowl->get<Drag>(), nullptr);
        EXPECT_FALSE(t.live(t.button));
    }
}

TEST(JuiceBowl, TiltsPoursInTheFruitsColourAndWakesTheMixerButton) {
    MixingRig t;
    t.seconds(2.1);
    double entry = t.pour();
    t.until(entry + 0.15);
    EXPECT_EQ(t.count("info: in 1\n"), 1);
    EXPECT_EQ(t.count("particle: play mixing_particle"), 1);
    EXPECT_EQ(t.juice_bowl->get<Drag>(), nullptr);
    t.until(entry + 0.45);
    EXPECT_EQ(t.world.find("juice_particle")->get<ParticleSystem>()->start_color, kJuice);
    EXPECT_EQ(t.count("particle: play juice_particle"), 1);
    EXPECT_FALSE(t.juice_bowl->get<BoxCollider>()->enabled());
    Vec3 at = t.juice_bowl->transform().local_position();
    EXPECT_NEAR(at.x, 0.29f, 1e-4);
    EXPECT_NEAR(at.y, 0.28f, 1e-4);
    t.until(entry + 2.85);
    EXPECT_FALSE(t.live(t.button));
    EXPECT_NEAR(t.juice_bowl->transform().euler_angles().z, 50, 1e-3);
    EXPECT_FLOAT_EQ(t.world.find("bowl_liquid_1")->transform().local_scale().x, 0);
    EXPECT_FLOAT_EQ(t.world.find("bowl_liquid_2")->transform().local_scale().x, 1);
    t.until(entry + 2.95);
    EXPECT_TRUE(t.live(t.button));
    EXPECT_EQ(t.count("particle: stop juice_particle"), 1);
    EXPECT_EQ(t.count("sound: stop dragging"), 1);
    t.seconds(2.1);
    EXPECT_FLOAT_EQ(t.juice_bowl->transform().position().x, 12);
}

// The mixing scene opened without the juice machine's copy: nothing to read the
// colour through, so the stream is white and the content hears of it once.
TEST(JuiceBowl, WithoutTheJuiceCopyPoursWhiteAndWarnsOnce) {
    MixingRig t(4, 30, false);
    t.seconds(2.1);
    t.pour();
    t.seconds(3);
    EXPECT_EQ(t.world.find("juice_particle")->get<ParticleSystem>()->start_color, Color::white());
    EXPECT_EQ(t.count("warning: juice colour \"Scene3_1.instance\""), 1) << t.text();
    EXPECT_TRUE(t.live(t.button));
}

TEST(MixerButton, LowersTheMixerOnce) {
    MixingRig t;
    auto* elsewhere = t.world.add_script<scene4>(t.world.create_object("scene controller"));
    t.frames(1);
    elsewhere->on_pointer_down();
    EXPECT_EQ(t.count("in button"), 0);
    t.mix();
    EXPECT_EQ(t.count("info: in button"), 1);
    EXPECT_EQ(t.count("sound: play click"), 1);
    EXPECT_EQ(t.count("sound: play Mixture machine_sound"), 1);
    EXPECT_FALSE(t.button->get<BoxCollider>()->enabled());
    EXPECT_FALSE(t.button->get<Animator>()->enabled());
    t.seconds(0.95);
    EXPECT_EQ(t.count("particle: play GudTemp1"), 0);
    t.seconds(0.1);
    EXPECT_EQ(t.count("particle: play GudTemp1"), 1);
    // A speed of 1 over the 1.18 world units its rail (drawn twice as large) spans.
    t.seconds(0.15);
    EXPECT_NEAR(t.machine->transform().local_position().y, 0.41f, 1e-4);
}

TEST(MixingScene, NextStoresTheDoughScenesCountAndOpensTheLoadingScreen) {
    MixingRig t;
    GameManager::Instance().SceneCount = 4;
    t.script->next();
    EXPECT_EQ(GameManager::Instance().SceneCount, 0);
    EXPECT_EQ(LoadingScene::SceneNumber, 5);
    EXPECT_EQ(t.count("sound: play click4"), 1);
}

// The mixer reaches the bowl: the beaters turn and the fruit's three pictures fade
// in one after the other, ten seconds each, then the finished batter; the mixer
// rises and "next" comes. The other fruits' pictures stay transparent.
TEST(Mixer, FadesTheFruitsPicturesInTurnThenBringsNext) {
    struct Case {
        int fruit, layers, first;
    };
    const Case cases[] = {{4, 30, 12}, {9, 30, 27}, {10, 33, 30}, {10, 30, 0}};
    for (const Case& c : cases) {
        MixingRig t(c.fruit, c.layers);
        GameObject *a = t.pictures[c.first], *b = t.pictures[c.first + 1],
                   *d = t.pictures[c.first + 2];
        t.mix();
        // The mixer meets the bowl on its way down; the first step follows 0.2 s later.
        while (t.alpha(a) == 0 && t.world.time() < 2) t.frames(1);
        const double started = t.world.time();
        ASSERT_TRUE(t.animating("right")) << c.fruit;
        EXPECT_TRUE(t.animating("left"));
        EXPECT_FALSE(t.machine->get<BoxCollider>()->enabled());
        // Both triggers' starts, then the mixer's case.
        const std::string line = "count_layers  " + std::to_string(c.fruit <= 9 ? 3 * c.fruit : 0);
        EXPECT_EQ(t.count(line + "\n"), 3) << t.text();
        GameObject* items = t.world.find("mixing_items");
        EXPECT_EQ(t.world.tweens().count(*items), 1) << "it shakes";
        t.until(started + 9.7);
        EXPECT_NEAR(t.alpha(a), 1, 1e-4);
        EXPECT_FLOAT_EQ(t.alpha(b), 0);
        EXPECT_FALSE(t.animating("mixing_items"));
        t.until(started + 11.7);
        EXPECT_TRUE(t.animating("mixing_items"));
        EXPECT_NEAR(t.alpha(a), 0.8f, 1e-4);
        EXPECT_NEAR(t.alpha(b), 0.2f, 1e-4);
        t.until(started + 21.7);
        EXPECT_NEAR(t.alpha(d), 0.2f, 1e-4);
        EXPECT_FALSE(a->get<SpriteRenderer>()->enabled()) << "faded out and hidden";
        t.until(started + 31.7);
        EXPECT_NEAR(t.alpha(t.finished), 0.2f, 1e-4);
        EXPECT_EQ(t.world.tweens().count(*t.next), 0);
        t.until(started + 41.7);
        EXPECT_NEAR(t.alpha(t.finished), 1, 1e-4);
        EXPECT_FALSE(t.finished->get<Animator>()->enabled());
        EXPECT_FALSE(t.animating("right"));
        EXPECT_EQ(t.count("sound: stop Mixture machine_sound"), 1);
        EXPECT_EQ(t.count("particle: stop mixing_particle"), 1);
        t.seconds(1.1);
        EXPECT_FLOAT_EQ(t.next->transform().position().x, 2.51f);
        EXPECT_NEAR(t.machine->transform().local_position().y, 1, 1e-4);
        for (int i = 0; i < c.layers; ++i)
            if (i < c.first || i > c.first + 2) {
                EXPECT_FLOAT_EQ(t.alpha(t.pictures[i]), 0) << i;
            }
    }
}

// After the chocolate piece the mixer is dragged to the bowl; it turns its beaters
// and hums, but nothing is mixed and the way on never shows.
TEST(Chocolate, LeavesTheMixingUndoneAndNextHidden) {
    MixingRig t;
    GameObject& choc = t.world.create_object("choc1");
    choc.transform().set_position({6, 3, 0});
    auto* volume = choc.add<BoxCollider>();
    volume->is_trigger = true;
    t.world.add_script<Drag>(choc);
    t.world.add_script<collider1>(choc);
    t.machine->get<BoxCollider>()->set_enabled(false);
    t.frames(1);
    choc.transform().set_position(t.bowl->transform().position());
    t.seconds(0.5);
    EXPECT_EQ(t.count("sound: play children voice hey (1)"), 1);
    EXPECT_EQ(GameManager::Instance().mixing1, 2);
    EXPECT_NE(t.machine->get<Drag>(), nullptr);
    EXPECT_TRUE(t.machine->get<BoxCollider>()->enabled());
    EXPECT_TRUE(t.animating("mixer"));

    t.mix();
    t.seconds(60);
    EXPECT_TRUE(t.animating("right"));
    EXPECT_EQ(t.count("count_layers  12\n"), 4) << "three starts and the mixer's case";
    for (GameObject* p : t.pictures) EXPECT_FLOAT_EQ(t.alpha(p), 0);
    EXPECT_EQ(t.world.tweens().count(*t.world.find("mixing_items")), 0);
    EXPECT_FLOAT_EQ(t.next->transform().position().x, 9.5f);
}

// A fade-in steps 0.1 a second from where the picture stands: from half opaque it
// takes five steps, from opaque it hands over at once.
TEST(LayerFade, StepsFromThePicturesOwnAlpha) {
    struct Case {
        float start;
        double hand_over;
    };
    const Case cases[] = {{0, 10}, {0.5f, 5}, {1, 0}};
    for (const Case& c : cases) {
        MixingRig t;
        t.finished->get<SpriteRenderer>()->color.a = c.start;
        double begun = t.world.time();
        t.mixer->start_routine(t.mixer->alpha_full5(*t.finished), "alpha_full5");
        t.until(begun + c.hand_over + 0.05);
        EXPECT_EQ(t.world.tweens().count(*t.next), 0) << c.start;
        t.until(begun + c.hand_over + 0.15);
        EXPECT_EQ(t.world.tweens().count(*t.next), 1) << c.start;
        EXPECT_NEAR(t.alpha(t.finished), 1, 1e-4);
    }
}

TEST(LayerFade, FadingOutHidesThePictureWhenItIsClear) {
    MixingRig t;
    GameObject* p = t.pictures[5];
    p->get<SpriteRenderer>()->color.a = 1;
    double begun = t.world.time();
    t.mixer->start_routine(t.mixer->alpha_zero(*p), "alpha_zero");
    t.until(begun + 0.5);
    EXPECT_NEAR(t.alpha(p), 0.9f, 1e-4);
    t.until(begun + 1.05);
    EXPECT_TRUE(p->get<Animator>()->enabled());
    t.until(begun + 9.9);
    EXPECT_TRUE(p->get<SpriteRenderer>()->enabled());
    t.until(begun + 11.1);
    EXPECT_FALSE(p->get<SpriteRenderer>()->enabled());
    EXPECT_FALSE(p->get<Animator>()->enabled());
}

}  // namespace
