// The juice machine's intake: collider1's fruit case on "collider_Add_Ingredients"
// and the drop animations whose last frame lays each piece in the jar
// (AnimationCompleted.Fruits_completed).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/register_scripts.hpp"
#include "game/scenes/batter/animation_completed.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/drag.hpp"

using namespace crumb;

namespace {

constexpr float kDropLength = 0.9f;

// The intake with the three drop animations, the pieces lying in the jar, the
// start button and the hint hands; four fruit pieces on the plate.
struct IntakeRig : crumb::testing::EngineFixture {
    IntakeRig() {
        register_game_scripts(registry);  // the trigger case tables
        GameManager::reset_for_new_run();
        log.enable_traces("sound,particle");
        for (const char* s : {"dragging", "particle", "particle2", "click"})
            world.create_object(s).add<AudioSource>();
        for (const char* p : {"CompleteParticle", "Spiral_02.1.2 Fairydust2"})
            world.create_object(p).add<ParticleSystem>();
        for (const char* h : {"indicator1", "indicator3"})
            world.create_object(h).add<SpriteRenderer>();
        for (int n = 1; n <= 3; ++n) {
            const std::string k = std::to_string(n);
            world.create_object("Fruit_placed" + k).add<SpriteRenderer>()->set_enabled(false);
            GameObject& drop = world.create_object("Fruit_" + k);
            drop.add<SpriteRenderer>()->set_enabled(false);
            auto* anim = drop.add<Animator>();
            AnimationClip clip;
            clip.name = "drop";
            clip.loop = false;
            clip.length = kDropLength;
            clip.events.push_back({kDropLength, "Fruits_completed", std::nullopt});
            anim->states.push_back(clip);
            anim->set_enabled(false);
            world.add_script<AnimationCompleted>(drop);
        }
        GameObject& button = world.create_object("onbutton");
        button.add<BoxCollider>()->set_enabled(false);
        button.add<Animator>()->set_enabled(false);
        intake = &world.create_object("collider_Add_Ingredients");
        intake->transform().set_position({-2, 4, 0});
        auto* volume = intake->add<BoxCollider>();
        volume->is_trigger = true;
        volume->size = {3, 1.6f};
        world.add_script<collider1>(*intake);
        for (int i = 0; i < 4; ++i) {
            GameObject& piece = world.create_object("Fruit_" + std::to_string(11 * (i + 1)));
            piece.set_tag("fruits");
            piece.transform().set_position({4.0f + i, -2, 0});
            piece.add<SpriteRenderer>();
            piece.add<BoxCollider>();
            world.add_script<Drag>(piece);
            pieces.push_back(&piece);
        }
        seconds(0.2);
    }
    // Puts the piece into the intake; its routine starts in the next frame.
    double drop(int i) {
        pieces[i]->transform().set_position(intake->transform().position());
        frames(1);
        return world.time();
    }
    void until(double t) { seconds(t - world.time()); }
    bool shown(const std::string& name) {
        return world.find(name)->get<SpriteRenderer>()->enabled();
    }
    bool live(const char* name) {
        GameObject* o = world.find(name);
        return o->get<BoxCollider>()->enabled() && o->get<Animator>()->enabled();
    }

    GameObject* intake = nullptr;
    std::vector<GameObject*> pieces;
};

struct IntakeTest : IntakeRig, ::testing::Test {};

TEST_F(IntakeTest, EachPieceDropsInTurnAndTheThirdWakesTheStartButton) {
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        double entry = drop(i);
        // The trigger's routine waits a tenth of a second before its cases.
        until(entry + 0.15);
        EXPECT_FALSE(shown("indicator3")) << "the intake's hand goes with the first piece";
        EXPECT_FALSE(pieces[i]->get<BoxCollider>()->enabled());
        EXPECT_EQ(pieces[i]->get<Drag>(), nullptr);
        EXPECT_EQ(GameManager::Instance().fruit_count, i);
        until(entry + 0.25);
        EXPECT_EQ(GameManager::Instance().fruit_count, i + 1);
        EXPECT_FALSE(pieces[i]->get<SpriteRenderer>()->enabled());
        EXPECT_TRUE(shown("Fruit_" + n));
        EXPECT_FALSE(shown("Fruit_placed" + n));
        EXPECT_EQ(live("onbutton"), i == 2);
        EXPECT_EQ(shown("indicator1"), i < 2);
        until(entry + 0.25 + kDropLength);
        EXPECT_FALSE(shown("Fruit_" + n));
        EXPECT_TRUE(shown("Fruit_placed" + n));
    }
    EXPECT_EQ(count("particle: play CompleteParticle"), 3);
    EXPECT_EQ(count("sound: stop dragging"), 3);
}

// A fourth piece, should the content hold one: a celebration and nothing more.
TEST_F(IntakeTest, AFourthPieceOnlyCelebrates) {
    for (int i = 0; i < 3; ++i) {
        drop(i);
        seconds(1.2);
    }
    for (int n = 1; n <= 3; ++n)
        world.find("Fruit_" + std::to_string(n))->get<Animator>()->set_enabled(false);
    double entry = drop(3);
    until(entry + 2);
    EXPECT_EQ(GameManager::Instance().fruit_count, 4);
    EXPECT_EQ(count("particle: play CompleteParticle"), 4);
    EXPECT_TRUE(pieces[3]->get<SpriteRenderer>()->enabled());
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(shown("Fruit_placed" + std::to_string(n)));
}

// Two pieces dropped before the first has landed: each still lands in its own
// place. (Going by the count, the first landing would hide the second piece in
// mid-fall and leave the first hanging, never ground.)
TEST_F(IntakeTest, PiecesDroppedInQuickSuccessionEachLandInTheirOwnPlace) {
    double first = drop(0);
    seconds(0.3);
    double second = drop(1);
    until(first + 0.25 + kDropLength);
    EXPECT_EQ(GameManager::Instance().fruit_count, 2);
    EXPECT_FALSE(shown("Fruit_1"));
    EXPECT_TRUE(shown("Fruit_placed1"));
    EXPECT_TRUE(shown("Fruit_2")) << "still falling";
    EXPECT_FALSE(shown("Fruit_placed2"));
    until(second + 0.25 + kDropLength);
    EXPECT_FALSE(shown("Fruit_2"));
    EXPECT_TRUE(shown("Fruit_placed2"));
    EXPECT_FALSE(shown("Fruit_placed3"));
}

// The relay on an object that is not one of the three drops goes by the count.
TEST_F(IntakeTest, ARelayElsewhereLaysThePieceTheCountNames) {
    auto* relay = world.add_script<AnimationCompleted>(world.create_object("machine lid"));
    GameManager::Instance().fruit_count = 2;
    world.find("Fruit_2")->get<SpriteRenderer>()->set_enabled(true);
    relay->Fruits_completed();
    EXPECT_FALSE(shown("Fruit_2"));
    EXPECT_TRUE(shown("Fruit_placed2"));
    EXPECT_FALSE(shown("Fruit_placed1"));
}

TEST(IntakeTrigger, OnlyFruitPiecesAtTheIntakeCount) {
    struct Case {
        const char* trigger;
        const char* tag;
    };
    const Case cases[] = {{"collider_Add_Ingredients", "eggs"}, {"juice-bowl", "fruits"}};
    for (const Case& c : cases) {
        crumb::testing::EngineFixture t;
        register_game_scripts(t.registry);
        GameManager::reset_for_new_run();
        GameObject& trigger = t.world.create_object(c.trigger);
        auto* volume = trigger.add<BoxCollider>();
        volume->is_trigger = true;
        t.world.add_script<collider1>(trigger);
        GameObject& piece = t.world.create_object("Fruit_11");
        piece.set_tag(c.tag);
        piece.add<BoxCollider>();
        piece.transform().set_position({9, 0, 0});
        t.frames(1);
        piece.transform().set_position({0, 0, 0});
        t.seconds(1);
        EXPECT_EQ(GameManager::Instance().fruit_count, 0) << c.trigger << " " << c.tag;
    }
}

}  // namespace
