// World sprites as the player sees them: in place, turned, mirrored, tinted, and
// stacked by sorting order, then distance, then scene order.

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

// The window is 300 x 200, so one world unit is 20 pixels.
struct Probe {
    // With 20 pixels to a unit, a probe half a unit from an edge lies 10 pixels inside it, well
    // clear of any blending along the border.
    Vec3 at;
    Rgb expect;
};

// One row of the placement table: what to set on the sprite's transform and renderer, and the
// points to check afterwards. A size of {} leaves the picture at its natural two units by one.
struct PlacementCase {
    const char* name;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
    bool flip_x;
    Vec2 size;
    std::vector<Probe> probes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class SpritePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SpritePlacement, HalvesOfThePictureLandWhereTheTransformPutsThem) {
    const PlacementCase& c = GetParam();
    // Built in the body rather than in the test class, so each case renders a world of its own.
    RenderFixture f;
    // Two world units wide: red on its left half, blue on its right.
    Sprite halves = f.picture("left_red", 2, 1);
    GameObject& o = f.sprite("halves", halves, c.position, Color::white());
    // Turn, stretch and mirroring all work about the object's position, so the probes of each case
    // are laid out around c.position.
    o.transform().set_local_euler_angles(c.euler);
    o.transform().set_local_scale(c.scale);
    o.get<SpriteRenderer>()->flip_x = c.flip_x;
    o.get<SpriteRenderer>()->size = c.size;
    auto frame = f.render();
    // An assertion rather than an expectation, because the loop below dereferences the frame.
    ASSERT_TRUE(frame && frame->loaded());
    for (const Probe& p : c.probes)
        EXPECT_TRUE(f.at_world(*frame, p.at).near(p.expect))
            << c.name << " at " << p.at.x << "," << p.at.y << ": " << f.at_world(*frame, p.at);
}

// Worked from the 2 x 1 picture. The quarter turn at (-3, 0) makes it cover x -3.5 to -2.5 and y
// -1 to 1 with its red left half pointing down, so x = -3.7 is background. Stretched it reaches
// from -2 to 2, leaving 2.2 outside. For the 30 degree turn, 0.866 and 0.5 are the cosine and
// sine; turned back, (0.9, -0.45) becomes about (0.55, -0.84), beyond the half height of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpritePlacement,
    ::testing::Values(
        PlacementCase{"upright",
                      {2, 1, 0},
                      {},
                      {1, 1, 1},
                      false,
                      {},
                      {{{1.5f, 1, 0}, kRed}, {{2.5f, 1, 0}, kBlue}, {{2, 1.7f, 0}, kBlack}}},
        PlacementCase{"mirrored",
                      {2, 1, 0},
                      {},
                      {1, 1, 1},
                      true,
                      {},
                      {{{1.5f, 1, 0}, kBlue}, {{2.5f, 1, 0}, kRed}}},
        PlacementCase{"quarter turn anticlockwise",
                      {-3, 0, 0},
                      {0, 0, 90},
                      {1, 1, 1},
                      false,
                      {},
                      {{{-3, -0.5f, 0}, kRed}, {{-3, 0.5f, 0}, kBlue}, {{-3.7f, 0, 0}, kBlack}}},
        PlacementCase{"stretched",
                      {0, 0, 0},
                      {},
                      {2, 1, 1},
                      false,
                      {},
                      {{{-1.5f, 0, 0}, kRed}, {{1.5f, 0, 0}, kBlue}, {{2.2f, 0, 0}, kBlack}}},
        PlacementCase{"own size",
                      {0, 0, 0},
                      {},
                      {1, 1, 1},
                      false,
                      {1, 1},
                      {{{-0.25f, 0, 0}, kRed}, {{0.25f, 0, 0}, kBlue}, {{-0.7f, 0, 0}, kBlack}}},
        PlacementCase{"turned a little",
                      {0, 0, 0},
                      {0, 0, 30},
                      {1, 1, 1},
                      false,
                      {},
                      // Points along the turned long axis; the corner of the
                      // unturned picture is now outside it.
                      {{{-0.75f * 0.866f, -0.75f * 0.5f, 0}, kRed},
                       {{0.75f * 0.866f, 0.75f * 0.5f, 0}, kBlue},
                       {{0.9f, -0.45f, 0}, kBlack}}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a generated name. Only spaces
        // are replaced here, so a new case name must keep to letters, digits and spaces.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The glass has the higher sorting order, so it blends over the blue square: red and green become
// 0.5 * 255 + 0.5 * 0, about 128, while blue stays 255. The near comparison absorbs the rounding
// of 127.5. The hidden sprite has full red but zero alpha, and so must leave the background
// exactly black.
TEST(SpriteColour, TintAndAlphaMultiplyThePicture) {
    RenderFixture f;
    Sprite square = f.picture("square");
    // A blue square under a half-transparent white one, and a grey-tinted one.
    f.sprite("under", square, {-2, 0, 0}, {0, 0, 1, 1}, 0);
    f.sprite("glass", square, {-2, 0, 0}, {1, 1, 1, 0.5f}, 1);
    f.sprite("grey", square, {2, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, 0);
    f.sprite("hidden", square, {0, 2, 0}, {1, 0, 0, 0}, 0);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(f.at_world(*frame, {-2, 0, 0}).near({128, 128, 255}))
        << f.at_world(*frame, {-2, 0, 0});
    EXPECT_TRUE(f.at_world(*frame, {2, 0, 0}).near({128, 128, 128}))
        << f.at_world(*frame, {2, 0, 0});
    EXPECT_EQ(f.at_world(*frame, {0, 2, 0}), kBlack);
}

TEST(SpriteColour, ADisabledRendererOrInactiveObjectDrawsNothing) {
    RenderFixture f;
    Sprite square = f.picture("square");
    f.sprite("off", square, {-2, 0, 0}, {1, 0, 0, 1}).get<SpriteRenderer>()->set_enabled(false);
    GameObject& parent = f.world.create_object("parent");
    GameObject& child = f.sprite("child", square, {2, 0, 0}, {1, 0, 0, 1});
    child.transform().set_parent(&parent);
    // The child's own active flag is left alone; it has to vanish because its parent is off.
    parent.set_active(false);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_world(*frame, {-2, 0, 0}), kBlack);
    EXPECT_EQ(f.at_world(*frame, {2, 0, 0}), kBlack);
}

struct StackCase {
    const char* name;
    int red_order, blue_order;
    // The smaller z is the nearer one: with red at 1 and blue at -1, and equal orders, blue ends
    // on top.
    float red_z, blue_z;
    bool red_first_in_scene;
    Rgb on_top;
};

void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteStacking : public ::testing::TestWithParam<StackCase> {};

TEST_P(SpriteStacking, TheRightSpriteEndsOnTop) {
    const StackCase& c = GetParam();
    RenderFixture f;
    Sprite square = f.picture("square");
    // Wrapped in lambdas so that the case can choose which sprite is created first. For a unit
    // square, red covers x from -0.5 to 0.5 and blue from 0 to 1, so 0.25 lies in both.
    auto red = [&] { f.sprite("red", square, {0, 0, c.red_z}, {1, 0, 0, 1}, c.red_order); };
    auto blue = [&] { f.sprite("blue", square, {0.5f, 0, c.blue_z}, {0, 0, 1, 1}, c.blue_order); };
    // Scene order is creation order here, and the comma operator runs its left call first.
    if (c.red_first_in_scene)
        red(), blue();
    else
        blue(), red();
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_world(*frame, {0.25f, 0, 0}), c.on_top) << c.name;
    // Where they do not overlap each shows its own colour.
    EXPECT_EQ(f.at_world(*frame, {-0.4f, 0, 0}), kRed) << c.name;
    EXPECT_EQ(f.at_world(*frame, {0.9f, 0, 0}), kBlue) << c.name;
}

// The rows go down the tie-breaks: sorting order first, then distance, then the later object.
// There is no name generator, so GoogleTest numbers these cases, and their names may hold colons
// and commas; they show up only in printed output.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteStacking,
    ::testing::Values(StackCase{"higher order wins over scene order", 1, 0, 0, 0, true, kRed},
                      StackCase{"lower order loses though later", 0, 1, 0, 0, false, kBlue},
                      StackCase{"order wins over distance", 1, 0, 5, -5, true, kRed},
                      StackCase{"same order: nearer wins", 0, 0, 1, -1, false, kBlue},
                      StackCase{"same order: nearer wins though earlier", 0, 0, -1, 1, true, kRed},
                      StackCase{"all equal: later in the scene wins", 2, 2, 0, 0, true, kBlue},
                      StackCase{"negative orders", -10, -3, 0, 0, false, kBlue}));

}  // namespace
}  // namespace crumb::testing
