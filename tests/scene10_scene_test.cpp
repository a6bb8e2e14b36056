// The shipped serving scene with a small decorated cake built here, named as the
// colouring, assembly and decoration scenes name theirs: "Cake_Delicious" kept
// across scene loads, a bed part under it and decorations tagged "eat".

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content_test_support.hpp"
#include "engine/content/content_store.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/vantor_ads.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/scenes/serving/cake_top.hpp"
#include "game/scenes/serving/scene10/eat_script.hpp"
#include "game/scenes/serving/scene10/final_scene.hpp"
#include "game/scenes/serving/scene10/scene10.hpp"
#include "game_scripts.hpp"
#include "platform/components.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

// These values are static and outlive a World, so without a reset one test would start with the
// ads, game state or scene number another left behind.
void reset_shared() {
    AdsManager::reset_shared();
    VantorAds::reset_shared();
    GameManager::reset_for_new_run();
    LoadingScene::SceneNumber = 0;
}

// Eight decorations in a row across the bite area (y -1), 0.6 wide each, where
// they stand once the scene has put the cake on its table.
constexpr int kPieces = 8;
// Piece 0 stands at x -2.1 and piece 7 at 2.1, so all of them lie inside the bite area, whose
// sides are at -2.4 and 2.4.
Vec3 piece_at(int i) {
    return {-2.1f + 0.6f * static_cast<float>(i), -1, 0};
}

// Opens the serving scene in a world of its own. The order matters: shared state is reset first,
// then the cake is built, and only then is the scene opened, because the scene expects to find the
// cake already there.
struct Serving {
    explicit Serving(bool with_cake = true) {
        reset_shared();
        if (with_cake) build_cake();
        // The result is kept for the test to check, since a fatal gtest assertion cannot be used
        // in a constructor.
        opened = t.world.open_scene("Scene10");
    }
    ~Serving() { reset_shared(); }

    // What the decoration scene hands on: the cake at the origin with a piece of
    // bed and the decorations, retagged "eat".
    void build_cake() {
        World& w = t.world;
        GameObject& cake = w.create_object("Cake_Delicious");
        // Without this the cake would be destroyed when Scene10 opens.
        w.dont_destroy_on_load(cake);
        GameObject& bed = w.create_object("middle", &cake);
        bed.add<SpriteRenderer>()->size = {6, 3};
        for (int i = 0; i < kPieces; ++i) {
            GameObject& piece = w.create_object("f1 (" + std::to_string(i) + ")", &cake);
            // The cake is still at the origin here, and the scene later moves it to kServedAt with
            // its children. Taking that offset off now makes each piece end up exactly at
            // piece_at(i).
            piece.transform().set_position(piece_at(i) - cake_top::kServedAt);
            auto* sprite = piece.add<SpriteRenderer>();
            // Pieces 0.5 wide at a spacing of 0.6 leave a gap of 0.1, so a tap on the middle of
            // one cannot touch its neighbour.
            sprite->size = {0.5f, 0.5f};
            sprite->sorting_order = 90;
            piece.set_tag("eat");
        }
        // One piece already has a collider of its own, one a bite handler: they
        // get no second.
        w.find_any("f1 (3)")->add<PolygonCollider>();
        w.add_script<EatScript>(*w.find_any("f1 (5)"));
    }

    // Steps whole frames until at least s seconds have passed. The small tolerance keeps rounding
    // in the summed frame times from adding one frame too many.
    void seconds(double s) {
        const double until = t.world.time() + s;
        while (t.world.time() < until - 1e-6) t.world.step(1.0 / 60);
    }
    // Presses for one frame and releases in the next, so a tap takes two frames. The last
    // set_pointer clears the release, or the following step would see it again.
    void tap_at(Vec3 at) {
        Vec3 screen = t.world.main_camera().world_to_screen(at);
        t.world.set_pointer({screen, true, true, false});
        t.world.step(1.0 / 60);
        t.world.set_pointer({screen, false, false, true});
        t.world.step(1.0 / 60);
        t.world.set_pointer({screen, false, false, false});
    }
    // Null once the cake and its pieces are gone, so use it only while the cake stands.
    GameObject* piece(int i) { return t.world.find_any("f1 (" + std::to_string(i) + ")"); }
    // Counts only enabled masks on objects that are not destroyed, so a switched-off mask in the
    // scene is not taken for a bite.
    int bite_marks() const {
        int n = 0;
        for (GameObject* o : t.world.objects())
            n += o->get<SpriteMask>() && o->get<SpriteMask>()->enabled() && !o->is_destroyed();
        return n;
    }
    // False both for a missing object and for a sprite switched off, so an EXPECT_FALSE on it
    // accepts either.
    bool sprite_on(const char* name) {
        GameObject* o = t.world.find_any(name);
        return o && o->get<SpriteRenderer>()->enabled();
    }
    // Searches everything logged since the world was made, including the opening of the scene, not
    // just what came after the last step.
    int count(const std::string& needle) const {
        const std::string s = t.out.str();
        int n = 0;
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }

    // Declared before t, which is given its address: members are built in this order and destroyed
    // in reverse, so the store outlives the world.
    ContentStore content{CRUMB_DEFAULT_CONTENT};
    testing_support::TestWorld t{game_scripts(), &content};
    bool opened = false;
};

TEST(ServingScene, StartGivesEachPieceOneColliderAndOneCounterThenLiftsTheCover) {
    Serving s;
    ASSERT_TRUE(s.opened) << s.t.world.fatal_error();
    s.t.world.step(1.0 / 60);
    // The cake stands on the table from the first frame, its top over the bite area.
    const Vec3 at = s.t.world.find("Cake_Delicious")->transform().position();
    EXPECT_FLOAT_EQ(at.x, cake_top::kServedAt.x);
    EXPECT_FLOAT_EQ(at.y, cake_top::kServedAt.y);
    // About 0.92 seconds in, the pieces are not set up yet; 0.3 seconds later they are. The two
    // checks together pin the setup between those moments.
    s.seconds(0.9);
    EXPECT_EQ(s.piece(0)->get<scene10>(), nullptr);
    EXPECT_TRUE(s.sprite_on("cake-stand"));
    s.seconds(0.3);
    for (int i = 0; i < kPieces; ++i) {
        SCOPED_TRACE(i);
        // Counting components, instead of asking whether one exists, is what catches a second one
        // on piece 3 or 5, which came with their own.
        int colliders = 0, counters = 0, biters = 0;
        for (const auto& c : s.piece(i)->components()) {
            colliders += c->kind() == ComponentKind::PolygonCollider;
            counters += dynamic_cast<scene10*>(c.get()) != nullptr;
            biters += dynamic_cast<EatScript*>(c.get()) != nullptr;
        }
        EXPECT_EQ(colliders, 1);
        EXPECT_EQ(counters, 1);
        EXPECT_EQ(biters, 1);
    }
    // Bites cut every piece from now on; the bed is not a piece to eat.
    for (int i = 0; i < kPieces; ++i)
        EXPECT_EQ(s.piece(i)->get<SpriteRenderer>()->mask_interaction,
                  MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(s.t.world.find_any("middle")->get<PolygonCollider>(), nullptr);
    EXPECT_EQ(s.t.world.find_any("middle")->get<SpriteRenderer>()->mask_interaction,
              MaskInteraction::None);
    s.seconds(2);
    EXPECT_FALSE(s.sprite_on("cake-stand"));
    EXPECT_EQ(s.count("warning:"), 0) << s.t.out.str();
}

TEST(ServingScene, TheCharactersBlinkOnTheirOwnRhythms) {
    Serving s;
    ASSERT_TRUE(s.opened);
    struct Moment {
        double at;
        bool bunny_closed, kitty_closed;
    };
    // Bunny: closed 0.5 s, open 1.5 s. Kitty: closed 0.2 s, open 2 s.
    const Moment moments[] = {{0.1, true, true},  {0.35, true, false}, {1.0, false, false},
                              {2.1, true, false}, {2.35, true, true},  {2.6, false, false}};
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Moments are absolute but seconds() moves forward by a length, so only the difference
        // from the last moment is played.
        s.seconds(m.at - now);
        now = m.at;
        EXPECT_EQ(s.sprite_on("close-eyes"), m.bunny_closed);
        EXPECT_EQ(s.sprite_on("close_eyess"), m.kitty_closed);
    }
}

TEST(ServingScene, OneBiteOnEachOfEightPiecesLeavesTheCake) {
    Serving s;
    ASSERT_TRUE(s.opened);
    // Long enough for the setup just after one second and for the cover to be gone, so the taps
    // reach pieces ready to be bitten.
    s.seconds(3.5);
    for (int i = 0; i < kPieces; ++i) s.tap_at(piece_at(i));
    EXPECT_NE(s.t.world.find("Cake_Delicious"), nullptr);
    EXPECT_TRUE(s.sprite_on("Tap-to-eat"));
    EXPECT_EQ(s.bite_marks(), kPieces);
    EXPECT_EQ(s.count("In To The Rect Start"), kPieces);
    for (int i = 0; i < kPieces; ++i) {
        SCOPED_TRACE(i);
        // Each piece keeps its own count. Eight bites in all are enough to finish a cake only when
        // they fall on the same piece.
        EXPECT_EQ(s.piece(i)->get<scene10>()->count, 1);
    }
}

TEST(ServingScene, TheEighthBiteOfOnePieceFinishesTheWholeCake) {
    Serving s;
    ASSERT_TRUE(s.opened);
    s.seconds(3.5);
    // The seven bites shift by 0.04, 0.08 or 0, staying within the 0.25 between the piece's middle
    // and its edge, so all of them count for piece 1.
    for (int bite = 1; bite < scene10::kBitesToFinish; ++bite)
        s.tap_at(piece_at(1) + Vec3{0.04f * static_cast<float>(bite % 3), 0, 0});
    ASSERT_NE(s.t.world.find("Cake_Delicious"), nullptr);
    EXPECT_EQ(s.piece(1)->get<scene10>()->count, 7);
    s.tap_at(piece_at(1));
    // The whole cake object goes, and its children with it: piece 0 disappears although nobody bit
    // it.
    EXPECT_EQ(s.t.world.find_any("Cake_Delicious"), nullptr);
    EXPECT_EQ(s.t.world.find_any("f1 (0)"), nullptr);
    EXPECT_FALSE(s.sprite_on("Tap-to-eat"));
    EXPECT_EQ(s.count("In To The Rect Start"), scene10::kBitesToFinish);
    // The scene goes on without its cake, and nothing is looked for in vain.
    s.seconds(15);
    EXPECT_EQ(s.count("warning:"), 0) << s.t.out.str();
}

TEST(ServingScene, ABiteLandsOnlyStrictlyInsideTheTable) {
    struct Case {
        float x, y;
        bool bites;
    };
    // The edges themselves do not count: x 2.39 bites and 2.4 does not, y -0.01 bites and 0 does
    // not, and y -1.91 is already too low while -1.9 is fine.
    const Case cases[] = {
        {0, -1, true},      {2.39f, -0.01f, true}, {-2.39f, -1.9f, true}, {0, 0, false},
        {0, -1.91f, false}, {2.4f, -1, false},     {-2.4f, -1, false},    {0, 0.5f, false},
        {0, -3, false},     {3, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(FinalScene::in_bite_area(c.x, c.y), c.bites);
        // A new scene for each case starts the log and the bite marks from zero, so the counts
        // below belong to one AddMask call.
        Serving s(false);
        ASSERT_TRUE(s.opened);
        s.t.world.step(1.0 / 60);
        FinalScene placer(s.t.world);
        placer.AddMask(c.x, c.y);
        s.t.world.step(1.0 / 60);
        // The "info: " in front matters: "In To The Rect Start" also contains "Rect Start" and
        // would be counted too. Start and end are logged whether or not the bite lands.
        EXPECT_EQ(s.count("info: Rect Start"), 1);
        EXPECT_EQ(s.count("info: Rect End"), 1);
        EXPECT_EQ(s.count("In To The Rect Start"), c.bites ? 1 : 0);
        EXPECT_EQ(s.bite_marks(), c.bites ? 1 : 0);
        EXPECT_EQ(s.t.world.find_any("eatingsound")->get<AudioSource>()->is_playing(), c.bites);
        if (c.bites) {
            for (GameObject* o : s.t.world.objects())
                if (o->get<SpriteMask>() && o->get<SpriteMask>()->enabled()) {
                    EXPECT_FLOAT_EQ(o->transform().position().x, c.x);
                    EXPECT_FLOAT_EQ(o->transform().position().y, c.y);
                }
        }
    }
}

TEST(ServingScene, WithNoCakeTheSceneSaysSoOnceAndGoesOn) {
    Serving s(false);
    ASSERT_TRUE(s.opened);
    // Runs well past the time when pieces would be set up and the cover lifted, then taps inside
    // the bite area, so each of those steps has to cope without a cake.
    s.seconds(14);
    s.tap_at({0, -1, 0});
    EXPECT_EQ(s.count("\"Cake_Delicious\": no cake came in"), 1) << s.t.out.str();
    // One warning in all, and the line above finds the cake message once, so nothing else
    // complained.
    EXPECT_EQ(s.count("warning:"), 1);
    EXPECT_FALSE(s.sprite_on("cake-stand"));
}

TEST(ServingScene, NextClearsTheTableAndShowsThePointerAgain) {
    Serving s;
    ASSERT_TRUE(s.opened);
    s.seconds(3.5);
    s.tap_at(piece_at(2));
    EXPECT_FALSE(s.t.world.cursor_visible());
    // Taps the button through its component, so the result does not depend on where it stands on
    // the screen.
    s.t.world.find_any("next")->get<SpriteButton>()->tap();
    s.t.world.step(1.0 / 60);
    EXPECT_EQ(s.t.world.scene_name(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    // The uneaten cake is cleared with the table rather than kept for the menu.
    EXPECT_EQ(s.t.world.find_any("Cake_Delicious"), nullptr);
    EXPECT_TRUE(s.t.world.cursor_visible());
}

TEST(ServingScene, TheBackKeyTakesTheCakeToTheMenuWhichClearsItAndItsLoops) {
    Serving s;
    ASSERT_TRUE(s.opened);
    s.seconds(3.5);
    s.tap_at(piece_at(0));
    // The key is held for a single frame and then let go, so the menu does not receive it as well.
    s.t.world.set_back_key(true);
    s.t.world.step(1.0 / 60);
    s.t.world.set_back_key(false);
    // The change of scene may take more than the one frame already stepped, so up to three more
    // are allowed before the test gives up.
    for (int i = 0; i < 3 && s.t.world.scene_name() != "MainScene11"; ++i) s.t.world.step(1.0 / 60);
    ASSERT_EQ(s.t.world.scene_name(), "MainScene11");
    EXPECT_TRUE(s.t.world.cursor_visible());
    // Marks the end of the log so far; only what is written in the menu is searched below.
    const std::size_t before = s.t.out.str().size();
    s.seconds(15);
    EXPECT_EQ(s.t.world.find_any("Cake_Delicious"), nullptr);
    // The pieces' blinks and celebrations went with the cake: none of them looks
    // for the serving scene's objects in the menu.
    const std::string menu = s.t.out.str().substr(before);
    EXPECT_EQ(menu.find("close-eyes"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("warning:"), std::string::npos) << menu;
}

}  // namespace

// The objects are looked up before the last bite, and the bunny's place is noted while it still
// stands, to have something to compare the landing with.
TEST(ServingScene, TheLastBiteBringsTheYumCheerAndTheAnimalsLandWhereTheyStood) {
    Serving s;
    ASSERT_TRUE(s.opened);
    s.seconds(3.5);
    auto* cheer = s.t.world.find("yum cheer")->get<AudioSource>();
    auto* stars = s.t.world.find("yum stars")->get<ParticleSystem>();
    GameObject* bunny = s.t.world.find("bunny");
    const Vec3 stood = bunny->transform().position();
    // Seven bites, one short of the end, so the cheer must still be silent.
    for (int bite = 1; bite < scene10::kBitesToFinish; ++bite) s.tap_at(piece_at(2));
    EXPECT_FALSE(cheer->is_playing()) << "not before the cake is gone";
    s.tap_at(piece_at(2));
    s.seconds(0.05);
    EXPECT_TRUE(cheer->is_playing());
    EXPECT_TRUE(stars->is_playing());
    // Late in the first rise the bunny must be above half the hop height, which a hop that never
    // started or was already over would fail.
    s.seconds(scene10::kHopSeconds * 0.9);
    EXPECT_GT(bunny->transform().position().y, stood.y + scene10::kHopHeight / 2) << "it hops";
    // Allows two kHopSeconds for each hop, one up and one down, with half a second to spare. The
    // bunny must then be back at its old height, with no drift left over from the hops.
    s.seconds(2 * scene10::kHops * scene10::kHopSeconds + 0.5);
    EXPECT_NEAR(bunny->transform().position().y, stood.y, 1e-4f);
    EXPECT_EQ(s.count("warning:"), 0) << s.t.out.str();
}
