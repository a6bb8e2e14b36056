// Paint tiles and the icing cones that reveal them (m_script1 to m_script7, and the
// reveal-only sheets): the grids they build, what a touch of the tip does, the
// count, and the cone's flight at its threshold.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content_test_support.hpp"
#include "game/scenes/baking/scene66/icing_cone.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/drag.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;
using testing_support::TempContent;
using testing_support::TestWorld;

// One folder serves all the rigs of this program. It is made on the first call and lives until the
// program ends, so a ContentStore built on its root never outlasts it.
TempContent& tile_content() {
    static TempContent c;
    // The value is of no interest: a static's initializer runs once, so the template is written on
    // the first call and left alone after that.
    static const bool written = [] {
        // The tag is how the rig finds the tiles again. The mask starts switched off, so an
        // enabled mask means a revealed tile, and the collider's 0.45 equals the step of the
        // cones' grid, so neighbours meet edge to edge.
        c.write("templates/msk.json",
                R"({"tag": "dots", "components": {"box_collider": {"size": [0.45, 0.45]},
                    "sprite_mask": {"sprite": "milk", "size": [0.66, 0.66], "enabled": false}}})");
        return true;
    }();
    (void)written;
    return c;
}

// A world with the tile template, the two marks of a grid, and what the cones call.
struct TilesRig {
    // The order of these members matters: the world is given a pointer to the content, so the
    // content must be built first and destroyed last, and the reference after them needs the world
    // to exist.
    ContentStore content{tile_content().root};
    TestWorld t{game_scripts(), &content};
    World& world = t.world;

    TilesRig() {
        // The game manager is shared by the whole process. Without this the dot count and the
        // cone_out flags of one test would carry over into the next.
        GameManager::reset_for_new_run();
        // A leaving cone stops the sound of the object with this name, and the sound trace makes
        // that visible in the log.
        world.create_object("dragging").add<AudioSource>();
        t.log.enable_traces("sound");
    }

    GameObject& mark(const std::string& name, float x, float y) {
        GameObject& o = world.create_object(name);
        o.transform().set_position({x, y, 0});
        return o;
    }
    // A cone of its class, resting at `at`, with a small trigger at its tip and a
    // drag component as the colouring scene gives it.
    template <class Cone>
    Cone& cone(Vec3 start, Vec3 end, Vec3 at = {20, 20, 0}) {
        // The object takes its name from the cone class's own settings. By default it rests at
        // (20, 20), far from the grids, so its tip touches no tile until a test moves it.
        GameObject& o = world.create_object(std::string(Cone::kSettings.cone));
        o.transform().set_position(at);
        auto* tip = o.add<BoxCollider>();
        // Small enough to meet one tile at a time: from a tile's centre the tip reaches 0.1, while
        // the next tile begins at 0.225.
        tip->size = {0.2f, 0.2f};
        tip->is_trigger = true;
        world.add_script<Drag>(o);
        auto* script = world.add_script<Cone>(o);
        // Marks and tag must be set before the world steps, because the grid is built from them
        // during the first frame. That is why the tests let one frame pass before they look at the
        // tiles.
        script->start_point = &mark("start", start.x, start.y);
        script->end_point = &mark("end", end.x, end.y);
        script->Tag_String = "dots";
        return *script;
    }
    std::vector<GameObject*> tiles() const { return world.find_with_tag("dots"); }
    int revealed() const {
        int n = 0;
        // An enabled mask counts as 1 and a disabled one as 0. The loop's t is a tile and hides
        // the rig's world of the same name.
        for (GameObject* t : tiles()) n += t->get<SpriteMask>()->enabled();
        return n;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
    // The tip visits each point for a frame.
    void touch(GameObject& cone, std::initializer_list<Vec3> points) {
        // Contacts are found when the world steps, so each point needs a frame of its own. The
        // cone stays at the last point, and touching a place again means going elsewhere in
        // between.
        for (Vec3 p : points) {
            cone.transform().set_position(p);
            frames(1);
        }
    }
    std::string log() const { return t.out.str(); }
};

// Sorts out the distinct columns or rows: nine tiles give nine x values, but three after rounding
// to a thousandth. Rounding also removes the small errors of repeated float steps, so the sets can
// be compared exactly.
std::set<float> rounded(const std::vector<float>& v) {
    std::set<float> out;
    for (float x : v) out.insert(std::round(x * 1000) / 1000);
    return out;
}

TEST(PaintTiles, GridsHoldTheCellsBetweenTheirMarks) {
    struct Case {
        const char* what;
        Vec3 start, end;
        bool fine;  // a reveal-only sheet's finer cells
        int tiles;
    };
    // With a step of 0.45 a side of 1 holds cells at 0, 0.45 and 0.9, hence 3 x 3 = 9; the finer
    // sheet fits 6 x 6 = 36. The grid runs right and down from its start, so a start that is level
    // with the end, below it or right of it leaves no cells.
    const Case cases[] = {
        {"a 1 x 1 grid of a cone", {0, 1, 0}, {1, 0, 0}, false, 9},
        {"the same for a reveal-only sheet", {0, 1, 0}, {1, 0, 0}, true, 36},
        {"start level with end", {0, 0.5f, 0}, {1, 0.5f, 0}, false, 0},
        {"start below end", {0, 0, 0}, {1, 1, 0}, false, 0},
        {"start right of end", {2, 1, 0}, {1, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TilesRig rig;
        if (c.fine) {
            GameObject& sheet = rig.world.create_object("sheet");
            // The sheet builds its grid from two marks alone; it needs no tip and no tag for that.
            auto* s = rig.world.add_script<Mask_Script>(sheet);
            s->start_point = &rig.mark("start", c.start.x, c.start.y);
            s->end_point = &rig.mark("end", c.end.x, c.end.y);
        } else {
            rig.cone<m_script1>(c.start, c.end);
        }
        rig.frames(1);
        auto tiles = rig.tiles();
        EXPECT_EQ(static_cast<int>(tiles.size()), c.tiles);
        // The script logs how many tiles it made. The text before the number and the line break
        // after it keep a 9 from matching inside a longer number.
        EXPECT_NE(rig.log().find("] info: " + std::to_string(c.tiles) + "\n"), std::string::npos)
            << rig.log();
        for (GameObject* t : tiles) {
            // Tiles stand on their own in the world, so moving the cone does not drag them along.
            // They start hidden but touchable.
            EXPECT_EQ(t->transform().parent(), nullptr);
            EXPECT_FALSE(t->get<SpriteMask>()->enabled());
            EXPECT_TRUE(t->get<BoxCollider>()->enabled());
        }
        // Nothing is added later.
        rig.frames(3);
        EXPECT_EQ(static_cast<int>(rig.tiles().size()), c.tiles);
    }
}

TEST(PaintTiles, TheOneByOneGridHasItsTilesOnTheCells) {
    TilesRig rig;
    rig.cone<m_script1>({0, 1, 0}, {1, 0, 0});
    rig.frames(1);
    std::vector<float> xs, ys;
    for (GameObject* t : rig.tiles()) {
        xs.push_back(t->transform().position().x);
        ys.push_back(t->transform().position().y);
    }
    // Columns go right from 0 and rows go down from 1. The next steps, 1.35 and -0.35, lie past
    // the end mark and are left out.
    EXPECT_EQ(rounded(xs), (std::set<float>{0, 0.45f, 0.9f}));
    EXPECT_EQ(rounded(ys), (std::set<float>{1, 0.55f, 0.1f}));
}

TEST(PaintTiles, TheTipRevealsEachTileOnceAndIgnoresOtherThings) {
    TilesRig rig;
    // Set by hand although the rig resets it, since the check below is on this exact count.
    GameManager::Instance().dotsCount_1 = 0;
    GameObject& cone = rig.cone<m_script2>({0, 1, 0}, {1, 0, 0}).game_object();
    GameObject& crumb = rig.world.create_object("crumb");
    crumb.set_tag("Untagged");
    crumb.transform().set_position({5, 5, 0});
    crumb.add<BoxCollider>();
    rig.frames(1);

    // The tip meets the first tile, leaves, comes back, leaves again and ends on the crumb. A
    // count of 1 therefore shows both that the second visit adds nothing and that an object with
    // another tag is passed over.
    rig.touch(cone, {{0, 1, 0}, {3, 3, 0}, {0, 1, 0}, {3, 3, 0}, {5, 5, 0}});
    EXPECT_EQ(GameManager::Instance().dotsCount_1, 1);
    EXPECT_EQ(rig.revealed(), 1);
    // The first tile in the list is the one at the start mark. Its collider goes off as its mask
    // comes on, which leaves later visits nothing to touch.
    GameObject* first = rig.tiles().front();
    EXPECT_TRUE(first->get<SpriteMask>()->enabled());
    EXPECT_FALSE(first->get<BoxCollider>()->enabled());
    EXPECT_TRUE(crumb.get<BoxCollider>()->enabled());
}

TEST(PaintTiles, AConeSweepingARowRevealsThatRowAlone) {
    // 20 columns and 12 rows: the tip's contacts come from the broad phase, so it
    // meets only the tiles along its way.
    TilesRig rig;
    // Columns run from 0 to 19 * 0.45 = 8.55, with 9.0 past the end: 20 of them. Rows run from 5
    // down to 5 - 11 * 0.45 = 0.05, with -0.4 past the end: 12.
    GameObject& cone = rig.cone<m_script1>({0, 5, 0}, {8.8f, -0.1f, 0}).game_object();
    rig.frames(1);
    ASSERT_EQ(rig.tiles().size(), 240u);
    // The sweep follows the third row, at y = 4.1. It starts and ends outside the grid, and its
    // steps of 0.1 are shorter than a tile is wide, so none is jumped over.
    for (float x = -0.5f; x < 9.5f; x += 0.1f) rig.touch(cone, {{x, 5 - 2 * 0.45f, 0}});
    EXPECT_EQ(rig.revealed(), 20);
    // The total of 20 could also come from scattered tiles, so each one is checked: shown exactly
    // when it lies on the swept row.
    for (GameObject* t : rig.tiles())
        EXPECT_EQ(t->get<SpriteMask>()->enabled(),
                  std::abs(t->transform().position().y - (5 - 2 * 0.45f)) < 1e-3f);
    EXPECT_EQ(GameManager::Instance().dotsCount_1, 20);
}

TEST(PaintTiles, AtItsThresholdTheConeFliesOffAndReportsItsPart) {
    TilesRig rig;
    GameManager& gm = GameManager::Instance();
    gm.dotsCount_1 = 0;
    // One row of 14 tiles; m_script7 (the pillow's cone) leaves at 13.
    GameObject& cone = rig.cone<m_script7>({0, 0, 0}, {6.1f, -0.1f, 0}).game_object();
    rig.frames(1);
    ASSERT_EQ(rig.tiles().size(), 14u);
    rig.world.set_cursor_visible(false);  // hidden by the drag's press
    // Twelve tiles, one short of the threshold: the cone's line is not in the log yet and it can
    // still be dragged.
    for (int i = 0; i < 12; ++i) rig.touch(cone, {{i * 0.45f, 0, 0}});
    EXPECT_EQ(rig.log().find("] info: 11\n"), std::string::npos);
    EXPECT_NE(cone.get<Drag>(), nullptr);

    // The thirteenth tile sets off everything that follows at once: the log line, the end of
    // dragging and the return of the cursor. The flight itself comes later.
    rig.touch(cone, {{12 * 0.45f, 0, 0}});
    EXPECT_EQ(gm.dotsCount_1, 13);
    EXPECT_NE(rig.log().find("] info: 11\n"), std::string::npos);
    EXPECT_EQ(cone.get<Drag>(), nullptr);
    EXPECT_TRUE(rig.world.cursor_visible());
    const Vec3 left_at = cone.transform().position();
    rig.frames(54);  // 0.9 s: still waiting
    EXPECT_FLOAT_EQ(cone.transform().position().x, left_at.x);
    EXPECT_FALSE(gm.cone_out7);
    // Together with the 54 frames before, 72 have passed, or 1.2 s. The cone has begun to move,
    // but its flag waits for the end of the flight.
    rig.frames(18);  // past the 1 s delay it is on its way
    EXPECT_GT(cone.transform().position().x, left_at.x);
    EXPECT_FALSE(gm.cone_out7);
    // Waits for the flag for at most 180 frames, or 3 s, so a cone that never arrives fails the
    // check instead of hanging the test.
    for (int i = 0; i < 60 * 3 && !gm.cone_out7; ++i) rig.frames(1);
    EXPECT_TRUE(gm.cone_out7);
    EXPECT_FLOAT_EQ(cone.transform().position().x, 8.9f);
    EXPECT_NE(rig.log().find("sound: stop dragging"), std::string::npos);
    // Only its own flag.
    EXPECT_FALSE(gm.cone_out || gm.cone_out2 || gm.cone_out6);
}

TEST(PaintTiles, AGridWithNoTilesKeepsItsConeForEver) {
    TilesRig rig;
    GameManager& gm = GameManager::Instance();
    gm.dotsCount_1 = 0;
    // The start lies right of and below the end, so the grid stays empty. The count can then never
    // reach the threshold, and the cone has no reason to leave.
    GameObject& cone = rig.cone<m_script7>({1, 0, 0}, {0, 1, 0}).game_object();
    rig.frames(1);
    EXPECT_TRUE(rig.tiles().empty());
    EXPECT_NE(rig.log().find("] info: 0\n"), std::string::npos);
    for (float x = -1; x < 2; x += 0.1f) rig.touch(cone, {{x, 0.5f, 0}});
    // Five seconds are longer than the delay and flight of a cone that does leave, so a late
    // departure would be seen.
    rig.frames(60 * 5);
    EXPECT_EQ(gm.dotsCount_1, 0);
    EXPECT_FALSE(gm.cone_out7);
    EXPECT_NE(cone.get<Drag>(), nullptr);
}

TEST(PaintTiles, AGridMarkedAcrossTheWholeWorldStopsInsteadOfFreezing) {
    TilesRig rig;
    // Each side is 2000 long, about 4445 cells at 0.45, which would make nearly 20 million tiles.
    // The builder stops at 10000 and says so in the log.
    rig.cone<m_script1>({-1000, 1000, 0}, {1000, -1000, 0});
    rig.frames(1);
    EXPECT_EQ(rig.tiles().size(), 10000u);
    EXPECT_NE(rig.log().find("warning: instantiate_fun \"msk\": the grid stops at 10000 tiles"),
              std::string::npos)
        << rig.log();
}

TEST(PaintTiles, ARevealOnlySheetRevealsWithoutCounting) {
    TilesRig rig;
    // Starting from 5 rather than 0 means that a sheet which added to the count, or cleared it,
    // would be noticed.
    GameManager::Instance().dotsCount_1 = 5;
    GameObject& sheet = rig.world.create_object("sheet");
    // Parked away from the grid, like the cones, so the first frame builds the tiles without
    // touching one.
    sheet.transform().set_position({20, 20, 0});
    auto* tip = sheet.add<BoxCollider>();
    tip->size = {0.1f, 0.1f};
    tip->is_trigger = true;
    auto* s = rig.world.add_script<mask_script3>(sheet);
    s->start_point = &rig.mark("start", 0, 1);
    s->end_point = &rig.mark("end", 1, 0);
    s->Tag_String = "dots";
    rig.frames(1);
    rig.touch(sheet, {{0, 1, 0}});
    // The tile template is the cone grids' (0.45 wide), so one touch reveals the
    // few fine tiles it overlaps.
    EXPECT_GT(rig.revealed(), 0);
    EXPECT_LT(rig.revealed(), 10);
    EXPECT_EQ(GameManager::Instance().dotsCount_1, 5);
}

}  // namespace
