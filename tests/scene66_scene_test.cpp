// The colouring scene as shipped (content/scenes/Scene66.json with scene6 and its
// cones): the start, a part's category, colour, confirm and completion, the flag
// pairs an earlier visit leaves, a second colour, and the cake leaving with the
// player.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "content_test_support.hpp"
#include "game/scenes/baking/scene66/scene6.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/toolkit/drag.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

// One row gathers the names belonging to one part, so the tests can walk the parts by index. The
// strings are looked up as object names in the shipped scene, so they must match its content
// letter for letter.
struct Part {
    const char* category;
    const char* confirm;
    const char* cone;
    const char* colour_sprite;
    const char* placed;
    bool GameManager::*cone_out;
};
// Order matters: index 0 is the base, the one part open at the start, and confirming row k opens
// row k + 1. Loops that begin at 1 mean "the parts still closed".
const std::array<Part, 7> kParts = {{
    {"base_btn", "Ok_base", "cone", "base_colored", "base_colored_placed", &GameManager::cone_out},
    {"middle_btn", "Ok_middle", "cone (1)", "middle_colored", "middle_colored_placed",
     &GameManager::cone_out2},
    {"pillars_btn", "Ok_pillars", "cone (2)", "pillars_colored", "pillars_colored_placed",
     &GameManager::cone_out3},
    {"bed_back", "Ok_back", "cone (3)", "back_colored", "back_colored_placed",
     &GameManager::cone_out4},
    {"middle_front_btn", "Ok_middle_front", "cone (4)", "front_midddle_colored",
     "front_midddle_colored_placed", &GameManager::cone_out5},
    {"front_btn", "Ok_front", "cone (5)", "front_colored", "front_colored_placed",
     &GameManager::cone_out6},
    {"pillow_btn", "Ok_pillow", "cone (6)", "pillow_colored", "pillow_colored_placed",
     &GameManager::cone_out7},
}};
// Runs parallel to kParts: colour_part(k, n) presses row k's buttons but sends entry k of this
// list, so reordering one without the other would colour the wrong part.
const char* const kColourOps[] = {"colored_base",  "colored_middle",       "colored_pillar",
                                  "colored_back",  "colored_middle_front", "colored_front",
                                  "colored_pillow"};

struct Scene66 {
    // Members are built in the order written: the world takes a pointer to the content store, and
    // the reference below binds to the world inside t. Destruction runs backwards, so the store
    // outlives the world.
    ContentStore content{CRUMB_DEFAULT_CONTENT};
    testing_support::TestWorld t{game_scripts(), &content};
    World& world = t.world;

    // `left_over` runs before the scene opens: what an earlier visit left behind.
    template <class Before>
    explicit Scene66(Before left_over) {
        // GameManager and LoadingScene hold static state that outlives one test, so it is reset
        // first. Only then may left_over set flags, and only after that does the scene open,
        // because its start reads and clears them.
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        left_over(GameManager::Instance());
        EXPECT_TRUE(world.open_scene("Scene66")) << world.fatal_error();
        // Three seconds are 180 frames, which lets the opening movement settle and the base's grid
        // appear before a test looks at anything.
        seconds(3);
    }
    Scene66() : Scene66([](GameManager&) {}) {}

    // Uses find_any because the tests also ask about objects that are switched off, such as the
    // cones whose active_self() is expected to be false.
    GameObject& obj(const char* name) {
        GameObject* o = world.find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Calls the handler directly, without pointer or collider, so a press gets through even where
    // a disabled collider would stop a finger. Whether a button can really be pressed is therefore
    // tested through its BoxCollider.
    void press(const char* name) { obj(name).get<scene6>()->on_pointer_down(); }
    // The method is chosen by its name at run time: a misspelt one still compiles and shows up
    // only as a failed expectation later on.
    void call(const char* method, int arg) {
        world.send_message(obj("Scene66 controller"), method, arg);
    }
    bool shown(const char* name) { return obj(name).get<SpriteRenderer>()->enabled(); }
    const std::string& picture(const char* name) {
        return obj(name).get<SpriteRenderer>()->sprite->name;
    }
    // Adding 0.5 rounds to the nearest whole frame, since the cast alone cuts off: if 0.3 * 60
    // came out just under 18, it would otherwise run 17 frames.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) world.step(1.0 / 60);
    }
    // A painted tile has its mask switched on, and the colour sprite is drawn only inside masks,
    // so this is the number of tiles through which paint shows.
    int revealed() {
        int n = 0;
        for (GameObject* tile : world.find_with_tag("dots"))
            n += tile->get<SpriteMask>()->enabled();
        return n;
    }
    // The tip of the cone over a point of the world for one frame.
    void tip_at(GameObject& cone, float x, float y) {
        const BoxCollider* tip = nullptr;
        // Walks the whole component list and keeps the last box collider it meets, which is the
        // one taken as the tip.
        for (auto& c : cone.components())
            if (c->kind() == ComponentKind::BoxCollider) tip = static_cast<BoxCollider*>(c.get());
        // The collider sits at an offset from the cone, so the offset is taken away to bring the
        // tip, not the cone's origin, to the point. With an offset of (0.5, -1) and a target of
        // (2, 3) the cone goes to (1.5, 4).
        cone.transform().set_position({x - tip->offset.x, y - tip->offset.y, 0});
        world.step(1.0 / 60);
    }
    // Category, colour n, confirm; then the cone leaves as it does at its threshold.
    void colour_part(int k, int n) {
        const Part& p = kParts[k];
        press(p.category);
        seconds(0.5);
        call(kColourOps[k], n);
        seconds(0.5);
        press(p.confirm);
        // The confirm flag is already up here, so sending the cone out completes the pair and the
        // next frame finishes the part. No tile has to be painted.
        world.send_message(obj(p.cone), "goingOut");
        // The next part's cone and grid come about half a second after completion, so one second
        // leaves part k + 1 ready for the following call.
        seconds(1);
    }
};

TEST(Scene66, StartsWithTheBaseOnlyAndTheCakeInTheMiddle) {
    Scene66 s([](GameManager& gm) {
        gm.ok_btn = gm.cone_out = gm.ok_btn2 = gm.cone_out2 = true;  // not both of a pair
        gm.Choclate_count = 4;
    });
    GameManager& gm = GameManager::Instance();
    // Both flags of the first two pairs were set before opening. The start clears them without
    // completing the parts: the placed sprites checked below are still hidden. A lone confirm flag
    // is kept instead, as a later test shows.
    EXPECT_FALSE(gm.ok_btn || gm.cone_out || gm.ok_btn2 || gm.cone_out2);
    EXPECT_EQ(gm.Choclate_count, 0);
    EXPECT_FLOAT_EQ(s.obj("Cake_Delicious").transform().position().x, 0);
    EXPECT_FLOAT_EQ(s.obj("grid_buttons").transform().position().x, 0);
    // The base's grid is built; only its button can be pressed.
    EXPECT_EQ(s.world.find_with_tag("dots").size(), 153u);
    EXPECT_TRUE(s.obj("base_btn").get<BoxCollider>()->enabled());
    for (int k = 1; k < 7; ++k) {
        EXPECT_FALSE(s.obj(kParts[k].category).get<BoxCollider>()->enabled()) << k;
        EXPECT_FALSE(s.obj(kParts[k].cone).active_self()) << k;
        EXPECT_FALSE(s.shown(kParts[k].colour_sprite)) << k;
    }
    for (const Part& p : kParts) EXPECT_FALSE(s.shown(p.placed)) << p.placed;
    // The sprite is enabled from the start, yet that alone shows no colour: what appears of it
    // depends on the tiles' masks.
    EXPECT_TRUE(s.shown("base_colored"));
    EXPECT_EQ(s.obj("base_colored").get<SpriteRenderer>()->mask_interaction,
              MaskInteraction::VisibleInsideMask);
}

TEST(Scene66, ConfirmingBeforeTheConeHasLeftWaitsForIt) {
    Scene66 s;
    GameManager& gm = GameManager::Instance();
    s.press("base_btn");
    s.seconds(0.5);
    s.call("colored_base", 2);
    s.seconds(0.5);
    EXPECT_NE(s.obj("cone").get<Drag>(), nullptr);
    s.press("Ok_base");
    s.seconds(2);
    // The confirm flag alone changes nothing, however long it waits. Picture and grid stay until
    // the cone's flag joins it.
    EXPECT_TRUE(gm.ok_btn);
    EXPECT_FALSE(s.shown("base_colored_placed"));
    EXPECT_EQ(s.world.find_with_tag("dots").size(), 153u);

    s.world.send_message(s.obj("cone"), "goingOut");
    // The message sets the flag at once, before any frame has run. The swap of sprites needs the
    // single step that follows.
    EXPECT_TRUE(gm.cone_out);
    s.world.step(1.0 / 60);
    // Completion uses up both flags, so later frames, or other copies of the script, do not finish
    // the part again.
    EXPECT_FALSE(gm.ok_btn || gm.cone_out);
    EXPECT_TRUE(s.shown("base_colored_placed"));
    EXPECT_FALSE(s.shown("base_colored"));
    // Index 2 was chosen above, and the placed sprite must carry that same colour once the masked
    // one is hidden.
    EXPECT_EQ(s.picture("base_colored_placed"), "bed/base_orange");
    EXPECT_TRUE(s.world.find_with_tag("dots").empty());
    EXPECT_TRUE(s.obj("middle_btn").get<BoxCollider>()->enabled());
    EXPECT_FALSE(s.obj("cone").active_self());
    // The mattress drops in and its cone comes half a second later with its grid.
    s.seconds(0.6);
    EXPECT_TRUE(s.obj("cone (1)").active_self());
    EXPECT_EQ(s.world.find_with_tag("dots").size(), 128u);
    s.seconds(3);
    EXPECT_NEAR(s.obj("middle").transform().position().y, -1.24f, 1e-4f);
}

TEST(Scene66, ASecondColourHidesThePaintAndStartsTheCountAgain) {
    Scene66 s;
    GameManager& gm = GameManager::Instance();
    s.press("base_btn");
    s.seconds(0.5);
    s.call("colored_base", 0);
    s.seconds(0.5);
    GameObject& cone = s.obj("cone");
    // These pointers are used again after the colour changes, so the test also relies on the tiles
    // being kept and reset, not built anew.
    const auto tiles = s.world.find_with_tag("dots");
    // Takes tiles 0, 3, 6, 9, 12 and 15, leaving gaps between the stops. The tip may touch
    // neighbours as well, so the count is checked as at least 6 and not exactly 6.
    for (int i = 0; i < 6; ++i) {
        Vec3 at = tiles[static_cast<std::size_t>(i) * 3]->transform().position();
        s.tip_at(cone, at.x, at.y);
    }
    const int painted = gm.dotsCount_1;
    EXPECT_GE(painted, 6);
    EXPECT_EQ(s.revealed(), painted);
    EXPECT_EQ(s.picture("base_colored"), "bed/base_pink");

    s.call("colored_base", 5);
    // No frame runs between the call and these checks: hiding the paint and zeroing the count must
    // happen inside the call itself.
    EXPECT_EQ(s.revealed(), 0);
    EXPECT_EQ(gm.dotsCount_1, 0);
    // A tile is touched through its collider, so it must be on again or the second sweep below
    // would paint nothing.
    for (GameObject* tile : s.world.find_with_tag("dots"))
        EXPECT_TRUE(tile->get<BoxCollider>()->enabled());
    EXPECT_EQ(s.picture("base_colored"), "bed/base_blue");
    // The placed sprite gets its picture when a colour is chosen, not when the part is confirmed,
    // so a second choice has to update both sprites.
    EXPECT_EQ(s.picture("base_colored_placed"), "bed/base_blue");
    // The cone holds the new icing too.
    const Color icing = cone.transform().children().front()->get<SpriteRenderer>()->color;
    EXPECT_EQ(icing, s.obj("Scene66 controller").get<scene6>()->icing_colours[5]);
    // Makes the line above mean something: if both entries were the same colour, a cone that kept
    // its old icing would pass too.
    EXPECT_NE(icing, s.obj("Scene66 controller").get<scene6>()->icing_colours[0]);
    // The same tiles paint again, in the new colour.
    s.seconds(0.5);
    Vec3 at = tiles[0]->transform().position();
    s.tip_at(cone, at.x, at.y);
    EXPECT_GT(gm.dotsCount_1, 0);
    EXPECT_EQ(s.revealed(), gm.dotsCount_1);
}

TEST(Scene66, FlagsLeftByAnEarlierVisitCompleteTheirPartsInOrder) {
    Scene66 s([](GameManager& gm) {
        gm.ok_btn3 = true;  // the pillars and the back were confirmed, then the child left
        gm.ok_btn4 = true;
    });
    GameManager& gm = GameManager::Instance();
    EXPECT_TRUE(gm.ok_btn3 && gm.ok_btn4);
    // Finishing the base and the mattress makes the pillars the current part, the first one with a
    // waiting flag.
    s.colour_part(0, 1);
    s.colour_part(1, 2);
    ASSERT_TRUE(s.shown("middle_colored_placed"));
    // Both cones leave in the same frame, without their confirm buttons pressed.
    s.press("pillars_btn");
    s.call("colored_pillar", 3);
    // Sets the cones' flags by hand instead of sending goingOut, so both pairs become complete
    // before the same frame.
    gm.cone_out3 = gm.cone_out4 = true;
    s.world.step(1.0 / 60);
    // Every button carries the script too, so the second pair is seen by a later
    // copy in the same frame: both parts complete, the pillars first.
    EXPECT_TRUE(s.shown("pillars_colored_placed"));
    EXPECT_TRUE(s.shown("back_colored_placed"));
    EXPECT_FALSE(gm.ok_btn3 || gm.cone_out3 || gm.ok_btn4 || gm.cone_out4);
    // The back's grid is off and the following part's is on, so progress has moved past both parts
    // and not stopped after the pillars.
    EXPECT_FALSE(s.obj("back_grid").active_self());
    EXPECT_TRUE(s.obj("middle_front_grid").active_self());
}

TEST(Scene66, TheCakeLeavesColouredAndPatternedAndSurvivesTheNextScenes) {
    Scene66 s;
    // Colour 7 is the last index the list accepts; 8 is refused in the test at the end.
    const int colours[] = {0, 1, 2, 3, 4, 5, 7};
    for (int k = 0; k < 7; ++k) s.colour_part(k, colours[k]);
    // The patterns have their own order, with the middle front before the back, and these two
    // lists must stay in step. The base and the pillars have no pattern and keep their plain
    // colour.
    const char* const pattern_ops[] = {"middle_textures_fun", "middle_front_textures_fun",
                                       "back_textures_fun", "front_textures_fun",
                                       "pilow_textures_fun"};
    const char* const pattern_confirms[] = {"Ok_m_tex", "Ok_mf_tex", "Ok_b_tex", "Ok_f_tex",
                                            "Ok_pillow_tex"};
    for (int j = 0; j < 5; ++j) {
        s.call(pattern_ops[j], 5);  // changed mind: the last choice stays
        s.call(pattern_ops[j], j);
        s.seconds(0.3);
        s.press(pattern_confirms[j]);
        s.seconds(1);
    }
    s.seconds(2);
    EXPECT_NEAR(s.obj("next").transform().position().x, 3.22f, 1e-4f);
    s.world.send_message(s.obj("Scene66 controller"), "next");
    // The number is set during the message, while the change of scene waits for the next step.
    EXPECT_EQ(LoadingScene::SceneNumber, 9);
    s.world.step(1.0 / 60);
    ASSERT_EQ(s.world.scene_name(), "LoadingScene");

    struct Expect {
        const char* placed;
        const char* picture;
    };
    // Follows from the choices above: the base keeps colour 0, pink, and the pillars colour 2,
    // orange. Pattern j goes to entry j of pattern_ops, so the back, entry 2, ends with hearts.
    const Expect kept[] = {
        {"base_colored_placed", "bed/base_pink"},
        {"middle_colored_placed", "bed/middle_dots"},
        {"pillars_colored_placed", "bed/pillars_orange"},
        {"back_colored_placed", "bed/back_hearts"},
        {"front_midddle_colored_placed", "bed/middle_front_stripes"},
        {"front_colored_placed", "bed/front_stars"},
        {"pillow_colored_placed", "bed/pillow_checks"},
    };
    // The scenes after the loading screen; the menu clears a cake that reaches it.
    for (const char* scene : {"LoadingScene", "Scene7"}) {
        SCOPED_TRACE(scene);
        // The loading screen is already open, having received the cake from the colouring scene,
        // and is examined as it stands. Only Scene7 is opened here.
        if (s.world.scene_name() != scene) {
            ASSERT_TRUE(s.world.open_scene(scene));
        }
        s.world.step(1.0 / 60);
        GameObject* cake = s.world.find("Cake_Delicious");
        ASSERT_NE(cake, nullptr);
        EXPECT_FLOAT_EQ(cake->transform().position().x, 0);
        for (const Expect& e : kept) {
            GameObject* placed = s.world.find(e.placed);
            ASSERT_NE(placed, nullptr) << e.placed;
            EXPECT_TRUE(placed->get<SpriteRenderer>()->enabled()) << e.placed;
            EXPECT_EQ(placed->get<SpriteRenderer>()->sprite->name, e.picture);
            bool under_cake = false;
            // Climbs from the piece to the root, so a piece counts as part of the cake at whatever
            // depth it hangs.
            for (GameObject* o = placed; o; o = o->transform().parent())
                under_cake = under_cake || o == cake;
            EXPECT_TRUE(under_cake) << e.placed;
        }
        for (const Part& p : kParts) EXPECT_FALSE(s.shown(p.colour_sprite)) << p.colour_sprite;
        // Nothing of the painting came along.
        EXPECT_TRUE(s.world.find_with_tag("dots").empty());
        EXPECT_EQ(s.world.find("cone (6)"), nullptr);
    }
}

TEST(Scene66, AColourButtonPastItsListIsReportedAndChangesNothing) {
    Scene66 s;
    s.press("base_btn");
    s.call("colored_base", 8);
    s.seconds(0.5);
    EXPECT_EQ(s.picture("base_colored"), "bed/base_pink");
    // After a valid colour and the same half second the cone has a Drag. Without one, a refused
    // colour has not handed the cone to the player.
    EXPECT_EQ(s.obj("cone").get<Drag>(), nullptr);
    EXPECT_NE(s.t.out.str().find("warning: colored_base \"8\": no picture at that index"),
              std::string::npos)
        << s.t.out.str();
}

}  // namespace
