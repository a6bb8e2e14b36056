// The assembly scene script (scene7): the kinds in their order, the pieces it
// drops, the cake the pieces join, and what it does without a cake.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine_fixture.hpp"
#include "game/scenes/serving/scene7/scene7.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"

using namespace crumb;

namespace {

// The lists share one index, which also numbers the panels. kPlaced matches it for the first four
// kinds only: the trees are one kind with three pieces, at entries 4 to 6.
const char* const kCategories[] = {"pillar_btn", "back_btn", "front_btn", "base_btn", "tree_btn"};
const char* const kConfirms[] = {"Ok_pillars", "Ok_back", "Ok_front", "Ok_base", "Ok_tree"};
const char* const kPlaced[] = {"pillars_placed", "back_placed",  "front_placed", "base_placed",
                               "tree_placed",    "tree_placed2", "tree_placed3"};

// The scene's objects as its content lays them out, with a stand-in of the
// colouring scene's cake (a root object with one piece) unless told otherwise.
struct AssemblyRig : crumb::testing::EngineFixture {
    // Objects are created before the first frame, because the script looks them up by name and
    // reports the ones it cannot find; the tests expect no such warning from a complete rig.
    explicit AssemblyRig(bool with_cake = true) {
        GameManager::reset_for_new_run();
        // A value other than zero, so that the start's reset can be seen.
        GameManager::Instance().creamCount = 4;
        LoadingScene::SceneNumber = 0;
        log.enable_traces("sound,particle");
        for (const char* s : {"click", "click4", "particle", "particle2"})
            world.create_object(s).add<AudioSource>();
        for (const char* p : {"CompleteParticle", "Spiral_02.1.2 Fairydust2"})
            world.create_object(p).add<ParticleSystem>();
        if (with_cake) {
            GameObject& cake = world.create_object("Cake_Delicious");
            world.create_object("base_colored_placed", &cake).add<SpriteRenderer>();
        }
        GameObject& decor = world.create_object("decor_Objects");
        for (const char* p : kPlaced) {
            GameObject& piece = world.create_object(p, &decor);
            // The pieces wait high above the cake at y = 9. A piece still at 9 has not been
            // dropped, which is how a refused design is recognised.
            piece.transform().set_local_position({-1.7f, 9, 0});
            piece.add<SpriteRenderer>();
        }
        // Panels first: every copy of the script is handed them.
        for (int k = 0; k < 5; ++k) {
            GameObject& panel = world.create_object("panel " + std::to_string(k));
            panel.transform().set_position({11, 0, 0});
            panel.set_active(false);
            // The pointers are kept because the panels are switched off, and the script copies
            // receive them from this array.
            panels[k] = &panel;
        }
        GameObject& bar = world.create_object("grid_buttons");
        bar.transform().set_position({-4, 0, 0});
        GameObject& bar2 = world.create_object("grid_buttons2");
        bar2.transform().set_position({-4, 0, 0});
        for (int k = 0; k < 5; ++k) {
            GameObject& b = world.create_object(kCategories[k], k < 4 ? &bar : &bar2);
            // Buttons stand 1.5 apart: 3, 1.5, 0, -1.5 and -3 for k = 0 to 4, so a tap on one does
            // not land at another's centre.
            b.transform().set_local_position({-2.4f, 3.0f - 1.5f * k, 0});
            // Starts tilted, so that the angle of 0 checked after a press is the script's doing.
            b.transform().set_local_euler_angles({0, 0, 8});
            // Only the first kind and the trees begin awake. The three between them have to be
            // woken by the confirmation of the kind before.
            b.add<BoxCollider>()->set_enabled(k == 0 || k == 4);
            b.add<Animator>()->set_enabled(k == 0 || k == 4);
            add_copy(b);
        }
        GameObject& holder = world.create_object("ok buttons");
        holder.transform().set_position({4.4f, -3.9f, 0});
        for (int k = 0; k < 5; ++k) {
            GameObject& b = world.create_object(kConfirms[k], &holder);
            b.transform().set_local_position({-1.0f - k, 1.5f * k, 0});
            b.add<BoxCollider>();
            add_copy(b);
        }
        world.create_object("next").transform().set_position({9, 0.8f, 0});
        // The eleventh copy of the script, after five category and five confirm buttons. Only this
        // one is given the design lists below, so the tests choose designs through it.
        controller = add_copy(world.create_object("Scene7 controller"));
        for (Sprite& s : designs) controller->pillar_s.push_back(&s);
        // The four kinds share the same three designs, so 0 to 2 are the valid indices for each of
        // them.
        controller->back_s = controller->front_s = controller->base_s = controller->pillar_s;
        // Runs the scripts' starts, so a test begins with the resets done and the first bar on its
        // way.
        frames(1);
    }
    scene7* add_copy(GameObject& o) {
        scene7* s = world.add_script<scene7>(o);
        // The panels are handed over before the first frame runs, so they are in place when the
        // copy starts.
        s->grids.assign(panels.begin(), panels.end());
        return s;
    }
    void tap(const char* name) {
        GameObject* o = world.find(name);
        // Aims at the object's position, which is enough here because the colliders are added
        // without an offset. The position is taken once, so press and release land on the same
        // spot even if the button begins to move.
        Vec3 at = world.main_camera().world_to_screen(o->transform().position());
        world.set_pointer({at, true, true, false});
        frames(1);
        world.set_pointer({at, false, false, true});
        frames(1);
        world.set_pointer({at, false, false, false});
    }
    Vec3 at(const char* name) { return world.find(name)->transform().position(); }
    Vec3 local(const char* name) { return world.find(name)->transform().local_position(); }
    // A button counts as awake only with both its collider and its animator on; one left behind
    // would be a button that moves but cannot be pressed, or the reverse.
    bool live(const char* name) {
        GameObject* o = world.find(name);
        return o->get<BoxCollider>()->enabled() && o->get<Animator>()->enabled();
    }

    std::array<GameObject*, 5> panels{};
    // The tests compare sprites by address, and the controller holds pointers into this array, so
    // it must stay in place for the rig's lifetime.
    std::array<Sprite, 3> designs{Sprite{"design 0", "", 1, 1}, Sprite{"design 1", "", 1, 1},
                                  Sprite{"design 2", "", 1, 1}};
    scene7* controller = nullptr;
};

TEST(Scene7Start, ResetsTheCreamCountAndBringsTheFirstBar) {
    AssemblyRig t;
    EXPECT_EQ(GameManager::Instance().creamCount, 0);
    t.seconds(1);
    EXPECT_FLOAT_EQ(t.at("grid_buttons").x, -0.2f);
    // The second bar holds the trees alone and stays away until the fourth kind has been
    // confirmed.
    EXPECT_FLOAT_EQ(t.at("grid_buttons2").x, -4);
    EXPECT_GE(t.count("particle: play CompleteParticle"), 1);
    t.seconds(2.1);
    EXPECT_GE(t.count("particle: play Spiral_02.1.2 Fairydust2"), 1);
    EXPECT_EQ(t.count("warning"), 0) << t.text();
}

// The whole order of play: each kind's button, a design, its confirmation.
TEST(Scene7Play, EachKindWakesTheNextAndTheTreesJoinTheCake) {
    AssemblyRig t;
    t.seconds(1);
    // The trees are left out because their three pieces have a function each and do not follow the
    // one-design pattern of this loop.
    const std::array<void (scene7::*)(int), 4> choose = {&scene7::pillars_Func, &scene7::back_Func,
                                                         &scene7::front_Func, &scene7::base_Func};
    const float drop_y[] = {0.62f, 0.97f, -0.71f, -2.57f};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kCategories[k]);
        ASSERT_TRUE(t.live(kCategories[k]));
        t.tap(kCategories[k]);
        EXPECT_FALSE(t.live(kCategories[k])) << "a category button works once";
        EXPECT_TRUE(t.panels[k]->active_self());
        // A panel is switched off by the next kind's button, not by its own confirmation, which
        // only slides it aside to x = 8.2.
        if (k > 0) {
            EXPECT_FALSE(t.panels[k - 1]->active_self());
        }
        t.seconds(1.1);
        EXPECT_FLOAT_EQ(t.panels[k]->transform().position().x, 4.2f);
        EXPECT_FLOAT_EQ(t.world.find(kCategories[k])->transform().local_euler_angles().z, 0);

        (t.controller->*choose[k])(2);
        (t.controller->*choose[k])(1);  // a second design replaces the first
        t.seconds(3);
        // Design 2 was chosen first and design 1 straight after it, so the piece must hold entry 1
        // of the array.
        EXPECT_EQ(t.world.find(kPlaced[k])->get<SpriteRenderer>()->sprite, &t.designs[1]);
        EXPECT_FLOAT_EQ(t.local(kPlaced[k]).y, drop_y[k]);
        EXPECT_FLOAT_EQ(t.local(kConfirms[k]).x, 2.2f);

        t.tap(kConfirms[k]);
        t.seconds(1.2);
        EXPECT_FLOAT_EQ(t.at(kConfirms[k]).x, 8);
        EXPECT_FLOAT_EQ(t.panels[k]->transform().position().x, 8.2f);
        // The fourth confirmation wakes no button in the list; it exchanges the bars instead, as
        // checked after the loop.
        if (k < 3) {
            EXPECT_TRUE(t.live(kCategories[k + 1]));
        }
    }
    EXPECT_FLOAT_EQ(t.at("grid_buttons").x, -7);
    EXPECT_FLOAT_EQ(t.at("grid_buttons2").x, -0.2f);

    t.tap("tree_btn");
    t.seconds(1.1);
    EXPECT_FALSE(t.panels[3]->active_self());
    t.controller->tree1(0);
    // Passes although the rig gives no list for the trees: the number is not held against one, and
    // the warning count at the end stays at zero.
    t.controller->tree2(7);
    t.controller->tree3(0);
    // Long enough for the first two trees to land but not for the third, which has about the same
    // distance to fall, from 9 to -1.69, at half the speed.
    t.seconds(2.7);
    EXPECT_FLOAT_EQ(t.local("tree_placed").y, -1.2f);
    EXPECT_FLOAT_EQ(t.local("tree_placed2").y, -0.99f);
    EXPECT_GT(t.local("tree_placed3").y, -1.69f) << "the small tree drops at half speed";
    t.seconds(3);
    EXPECT_FLOAT_EQ(t.local("tree_placed3").y, -1.69f);

    t.tap("Ok_tree");
    // Checked without further waiting: the pieces join the cake within the frames of the tap, so
    // they already belong to it when the scene is left.
    EXPECT_EQ(t.world.find("decor_Objects")->transform().parent(), t.world.find("Cake_Delicious"));
    t.seconds(2);
    EXPECT_FLOAT_EQ(t.at("next").x, 3.22f);
    EXPECT_FLOAT_EQ(t.at("grid_buttons2").x, -7);
    // One line from each copy of the script: five category buttons, five confirm buttons and the
    // controller make 11.
    EXPECT_EQ(t.count("info: innn"), 11);
    EXPECT_EQ(t.count("warning"), 0) << t.text();

    t.controller->next();
    EXPECT_EQ(LoadingScene::SceneNumber, 10);
}

// Without the colouring scene's cake (the scene opened on its own) the trees'
// confirmation says so once and carries on.
TEST(Scene7Play, NoCakeIsReportedOnceAndNextStillComes) {
    AssemblyRig t(false);
    t.world.find("tree_btn")->get<BoxCollider>()->set_enabled(true);
    t.tap("tree_btn");
    t.seconds(1.1);
    t.controller->tree1(0);
    t.tap("Ok_tree");
    // The second tap must not repeat the report, so the count below is 1 and not 2.
    t.tap("Ok_tree");
    t.seconds(2);
    EXPECT_EQ(t.count("warning: change_Parent \"Cake_Delicious\""), 1) << t.text();
    // With nothing to join, the pieces' parent stays a root object instead of being attached
    // elsewhere.
    EXPECT_EQ(t.world.find("decor_Objects")->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(t.at("next").x, 3.22f);
}

TEST(Scene7Play, ADesignPastTheEndOfItsListPlacesNothing) {
    AssemblyRig t;
    t.tap("pillar_btn");
    t.seconds(1.1);
    // Taken after the panel has opened and before a design is tried, so any later movement could
    // come only from the refused designs.
    const Vec3 confirm = t.local("Ok_pillars");
    // The list holds indices 0 to 2, so 3 is the first one past its end, and -1 tests the other
    // side. Each call gives its own warning, hence the 2 below.
    t.controller->pillars_Func(3);
    t.controller->pillars_Func(-1);
    t.seconds(3);
    // The renderer was created without a sprite, so null shows that nothing was put there, not
    // even for a moment that lasted.
    EXPECT_EQ(t.world.find("pillars_placed")->get<SpriteRenderer>()->sprite, nullptr);
    EXPECT_FLOAT_EQ(t.local("pillars_placed").y, 9);
    EXPECT_FLOAT_EQ(t.local("Ok_pillars").x, confirm.x) << "nothing to confirm";
    EXPECT_EQ(t.count("warning: pillars_placed"), 2) << t.text();
}

}  // namespace
