// Sprite masks as the icing and eating scenes use them: a sprite set to show only
// inside masks shows exactly where enabled masks are, one set to show outside
// them the reverse, with several masks acting as one shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>

#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

// A wide blue bar below and a wide red one over it with the mask interaction:
// red where the masks let it show, blue elsewhere.
void red_over_blue(RenderFixture& f, const Sprite& square, MaskInteraction interaction) {
    f.sprite("below", square, {0, 0, 0}, {0, 0, 1, 1}, 0).get<SpriteRenderer>()->size = {14, 2};
    auto* top = f.sprite("top", square, {0, 0, 0}, {1, 0, 0, 1}, 1).get<SpriteRenderer>();
    top->size = {14, 2};
    top->mask_interaction = interaction;
}

struct MaskSpec {
    Vec3 at;
    Vec2 size;
    bool enabled = true;
    bool active = true;
};

struct MaskCase {
    const char* name;
    MaskInteraction interaction;
    std::vector<MaskSpec> masks;
    // Points along y = 0 and the colour each should show: the red sprite, or the
    // blue one beneath it.
    std::vector<std::pair<float, Rgb>> along;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class MaskedSprite : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskedSprite, ShowsExactlyWhereTheMasksSay) {
    const MaskCase& c = GetParam();
    RenderFixture f;
    Sprite square = f.picture("square");
    red_over_blue(f, square, c.interaction);
    int n = 0;
    for (const MaskSpec& m : c.masks) {
        GameObject& o = f.world.create_object("mask " + std::to_string(++n));
        o.transform().set_position(m.at);
        auto* mask = o.add<SpriteMask>();
        mask->sprite = &square;
        mask->size = m.size;
        mask->set_enabled(m.enabled);
        o.set_active(m.active);
    }
    auto frame = f.render();
    ASSERT_TRUE(frame);
    for (auto [x, expect] : c.along)
        EXPECT_TRUE(f.at_world(*frame, {x, 0, 0}).near(expect))
            << c.name << " at x " << x << ": " << f.at_world(*frame, {x, 0, 0});
}

const MaskSpec kLeft{{-3, 0, 0}, {4, 4}};   // x -5 .. -1
const MaskSpec kRight{{3, 0, 0}, {4, 4}};   // x 1 .. 5
const MaskSpec kMiddle{{0, 0, 0}, {4, 4}};  // x -2 .. 2, overlaps both

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedSprite,
    ::testing::Values(
        MaskCase{"inside one mask",
                 MaskInteraction::VisibleInsideMask,
                 {kLeft},
                 {{-6, kBlue}, {-4, kRed}, {-1.5f, kRed}, {-0.5f, kBlue}, {3, kBlue}}},
        MaskCase{"outside one mask",
                 MaskInteraction::VisibleOutsideMask,
                 {kLeft},
                 {{-6, kRed}, {-4, kBlue}, {-1.5f, kBlue}, {-0.5f, kRed}, {3, kRed}}},
        MaskCase{"inside two masks",
                 MaskInteraction::VisibleInsideMask,
                 {kLeft, kRight},
                 {{-4, kRed}, {0, kBlue}, {4, kRed}, {6, kBlue}}},
        MaskCase{"outside two masks",
                 MaskInteraction::VisibleOutsideMask,
                 {kLeft, kRight},
                 {{-4, kBlue}, {0, kRed}, {4, kBlue}, {6, kRed}}},
        MaskCase{"overlapping masks act as one",
                 MaskInteraction::VisibleInsideMask,
                 {kLeft, kMiddle, kRight},
                 {{-4, kRed}, {-1.5f, kRed}, {0, kRed}, {1.5f, kRed}, {6, kBlue}}},
        MaskCase{"a disabled mask does not count",
                 MaskInteraction::VisibleInsideMask,
                 {{kLeft.at, kLeft.size, false}, kRight},
                 {{-4, kBlue}, {4, kRed}}},
        MaskCase{"a mask on an inactive object does not count",
                 MaskInteraction::VisibleOutsideMask,
                 {{kLeft.at, kLeft.size, true, false}, kRight},
                 {{-4, kRed}, {4, kBlue}}},
        MaskCase{"inside with no mask shows nothing",
                 MaskInteraction::VisibleInsideMask,
                 {},
                 {{-4, kBlue}, {0, kBlue}, {4, kBlue}}},
        MaskCase{"outside with no mask shows everything",
                 MaskInteraction::VisibleOutsideMask,
                 {},
                 {{-4, kRed}, {0, kRed}, {4, kRed}}},
        MaskCase{"no interaction ignores masks",
                 MaskInteraction::None,
                 {kLeft},
                 {{-4, kRed}, {0, kRed}}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == ':') ch = '_';
        return n;
    });

TEST(MaskedSprite, TranslucentSpriteBlendsOnceWhereMasksOverlap) {
    // A half-transparent white sprite over blue, inside two overlapping masks: the
    // overlap must not look any different from a place only one mask covers.
    RenderFixture f;
    Sprite square = f.picture("square");
    f.sprite("below", square, {0, 0, 0}, {0, 0, 1, 1}, 0).get<SpriteRenderer>()->size = {14, 2};
    auto* glass = f.sprite("glass", square, {0, 0, 0}, {1, 1, 1, 0.5f}, 1).get<SpriteRenderer>();
    glass->size = {14, 2};
    glass->mask_interaction = MaskInteraction::VisibleInsideMask;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& o = f.world.create_object("mask");
        o.transform().set_position({x, 0, 0});
        o.add<SpriteMask>()->sprite = &square;
        o.get<SpriteMask>()->size = {3, 3};
    }
    auto frame = f.render();
    ASSERT_TRUE(frame);
    const Rgb once = f.at_world(*frame, {-2, 0, 0});
    EXPECT_TRUE(once.near({128, 128, 255})) << once;
    EXPECT_TRUE(f.at_world(*frame, {0, 0, 0}).near(once)) << f.at_world(*frame, {0, 0, 0});
    EXPECT_EQ(f.at_world(*frame, {4, 0, 0}), kBlue);
}

TEST(MaskedSprite, KeepsItsPlaceInTheSortingOrder) {
    // Masked red (order 0), plain green (order 1), masked blue (order 2), all over
    // one point inside the mask: blue is on top; where only red and green overlap,
    // green covers red.
    RenderFixture f;
    Sprite square = f.picture("square");
    GameObject& m = f.world.create_object("mask");
    m.add<SpriteMask>()->sprite = &square;
    m.get<SpriteMask>()->size = {6, 6};
    auto* red = f.sprite("red", square, {0, 0, 0}, {1, 0, 0, 1}, 0).get<SpriteRenderer>();
    red->size = {4, 1};
    red->mask_interaction = MaskInteraction::VisibleInsideMask;
    f.sprite("green", square, {0.5f, 0, 0}, {0, 1, 0, 1}, 1);
    auto* blue = f.sprite("blue", square, {1, 0, 0}, {0, 0, 1, 1}, 2).get<SpriteRenderer>();
    blue->mask_interaction = MaskInteraction::VisibleInsideMask;
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_world(*frame, {-1.5f, 0, 0}), kRed);
    EXPECT_EQ(f.at_world(*frame, {0.25f, 0, 0}), kGreen);
    EXPECT_EQ(f.at_world(*frame, {0.75f, 0, 0}), kBlue);
}

TEST(MaskedSprite, ASmallMaskedCornerLeavesTheRestOfTheFrameAlone) {
    // The masks are composed only where masked sprites are; a plain sprite drawn
    // after them elsewhere, and one far from any, still show whole.
    RenderFixture f;
    Sprite square = f.picture("square");
    GameObject& m = f.world.create_object("mask");
    m.transform().set_position({-5, 3, 0});
    m.add<SpriteMask>()->sprite = &square;
    m.get<SpriteMask>()->size = {1, 1};
    auto* red = f.sprite("red", square, {-5, 3, 0}, {1, 0, 0, 1}, 0).get<SpriteRenderer>();
    red->size = {2, 2};
    red->mask_interaction = MaskInteraction::VisibleInsideMask;
    f.sprite("green", square, {4, -3, 0}, {0, 1, 0, 1}, 1).get<SpriteRenderer>()->size = {4, 2};
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_world(*frame, {-5, 3, 0}), kRed);
    EXPECT_NE(f.at_world(*frame, {-5.8f, 3, 0}), kRed);
    for (float x : {2.2f, 4.0f, 5.8f}) EXPECT_EQ(f.at_world(*frame, {x, -3, 0}), kGreen) << x;
}

TEST(MaskedSprite, TheMaskFollowsItsPictureShape) {
    // A round mask: the corner of its square does not let the sprite through.
    RenderFixture f;
    Sprite square = f.picture("square");
    Sprite disc = f.picture("disc");
    GameObject& m = f.world.create_object("round mask");
    m.add<SpriteMask>()->sprite = &disc;
    m.get<SpriteMask>()->size = {4, 4};
    auto* r = f.sprite("red", square, {0, 0, 0}, {1, 0, 0, 1}).get<SpriteRenderer>();
    r->size = {6, 6};
    r->mask_interaction = MaskInteraction::VisibleInsideMask;
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_world(*frame, {0, 1.5f, 0}), kRed);
    EXPECT_EQ(f.at_world(*frame, {1.8f, 1.8f, 0}), kBlack);
}

}  // namespace
}  // namespace crumb::testing

namespace crumb::testing {
namespace {

// The coverage pictures are kept between frames and redrawn only where masks
// changed: every frame must still show this frame's masks, never a former one's.
struct MaskChange {
    const char* name;
    MaskInteraction interaction;
    // Per frame: where the one mask stands (x), or nothing when it is switched off.
    std::vector<std::optional<float>> frames;
};

void PrintTo(const MaskChange& c, std::ostream* os) {
    *os << c.name;
}

class MaskAcrossFrames : public ::testing::TestWithParam<MaskChange> {};

TEST_P(MaskAcrossFrames, EveryFrameShowsItsOwnMasks) {
    const MaskChange& c = GetParam();
    const bool inside = c.interaction == MaskInteraction::VisibleInsideMask;
    RenderFixture f;
    Sprite square = f.picture("square");
    red_over_blue(f, square, c.interaction);
    GameObject& o = f.world.create_object("mask");
    auto* mask = o.add<SpriteMask>();
    mask->sprite = &square;
    mask->size = {2, 2};
    for (std::size_t n = 0; n < c.frames.size(); ++n) {
        const auto& at = c.frames[n];
        mask->set_enabled(at.has_value());
        if (at) o.transform().set_position({*at, 0, 0});
        auto frame = f.render();
        ASSERT_TRUE(frame);
        for (float x : {-5.0f, -3.0f, 0.0f, 3.0f, 5.0f}) {
            const bool covered = at && std::abs(x - *at) < 0.5f;
            const Rgb expect = covered == inside ? kRed : kBlue;
            EXPECT_TRUE(f.at_world(*frame, {x, 0, 0}).near(expect))
                << c.name << ", frame " << n << ", x " << x << ": "
                << f.at_world(*frame, {x, 0, 0});
        }
    }
}

TEST(MaskAcrossFrames, AMaskedSpriteThatChangesUnderStillMasksShowsItsChange) {
    // The composed run is kept while it and the masks stand still; a new colour,
    // a move or a new picture must still show in the very next frame.
    RenderFixture f;
    Sprite square = f.picture("square");
    Sprite disc = f.picture("disc");
    f.sprite("below", square, {0, 0, 0}, {0, 0, 1, 1}, 0).get<SpriteRenderer>()->size = {14, 2};
    GameObject& top = f.sprite("top", square, {0, 0, 0}, {1, 0, 0, 1}, 1);
    auto* r = top.get<SpriteRenderer>();
    r->size = {14, 2};
    r->mask_interaction = MaskInteraction::VisibleInsideMask;
    GameObject& o = f.world.create_object("mask");
    o.transform().set_position({-3, 0, 0});
    o.add<SpriteMask>()->sprite = &square;
    o.get<SpriteMask>()->size = {2, 2};
    struct Step {
        const char* what;
        std::function<void()> change;
        Rgb in_mask;
    };
    const std::vector<Step> steps{
        {"first", [] {}, kRed},
        {"unchanged", [] {}, kRed},
        {"green",
         [&] {
             r->color = {0, 1, 0, 1};
         },
         kGreen},
        {"moved off the mask",
         [&] {
             top.transform().set_position({0, 3, 0});
         },
         kBlue},
        {"back",
         [&] {
             top.transform().set_position({0, 0, 0});
         },
         kGreen},
        {"a round picture, seen at its corner",
         [&] {
             r->sprite = &disc;
             r->size = {2, 2};
             top.transform().set_position({-3, 0, 0});
         },
         kGreen},
    };
    for (const Step& step : steps) {
        step.change();
        auto frame = f.render();
        ASSERT_TRUE(frame);
        EXPECT_TRUE(f.at_world(*frame, {-3, 0, 0}).near(step.in_mask))
            << step.what << ": " << f.at_world(*frame, {-3, 0, 0});
        EXPECT_TRUE(f.at_world(*frame, {3, 0, 0}).near(kBlue)) << step.what;
    }
    // The disc leaves the square mask's corner uncovered.
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(f.at_world(*frame, {-3.9f, 0.9f, 0}).near(kBlue))
        << f.at_world(*frame, {-3.9f, 0.9f, 0});
}

TEST(MaskAcrossFrames, APensDabsAddedFrameByFrameAllShowAndOneTakenAwayGoes) {
    // A pen adds a mask a frame; only the new one is drawn into the coverage, and
    // the held run only where it fell or where the masks' bounds grew. Every frame
    // must show every dab so far, and nothing of a former frame between them.
    for (MaskInteraction interaction :
         {MaskInteraction::VisibleInsideMask, MaskInteraction::VisibleOutsideMask}) {
        const bool inside = interaction == MaskInteraction::VisibleInsideMask;
        RenderFixture f;
        Sprite square = f.picture("square");
        red_over_blue(f, square, interaction);
        const std::vector<float> spots{-5, -3, 0, 3, 5};
        const std::vector<float> gaps{-4, -1.5f, 1.5f, 4};
        std::vector<bool> covered(spots.size(), false);
        bool all_covered = false;
        auto check = [&](const char* when) {
            auto frame = f.render();
            ASSERT_TRUE(frame);
            auto expect_at = [&](float x, bool on) {
                const Rgb seen = f.at_world(*frame, {x, 0, 0});
                EXPECT_TRUE(seen.near(on == inside ? kRed : kBlue))
                    << (inside ? "inside, " : "outside, ") << when << ", x " << x << ": " << seen;
            };
            for (std::size_t k = 0; k < spots.size(); ++k)
                expect_at(spots[k], all_covered || covered[k]);
            for (float x : gaps) expect_at(x, all_covered);
        };
        // First one mask over all of it, so the scratch pictures hold a whole run.
        GameObject& cloth = f.world.create_object("cloth");
        cloth.add<SpriteMask>()->sprite = &square;
        cloth.get<SpriteMask>()->size = {16, 4};
        all_covered = true;
        check("all under one mask");
        cloth.get<SpriteMask>()->set_enabled(false);
        all_covered = false;
        check("no mask");
        // Right to left, so the masks' bounds grow with each dab.
        std::vector<SpriteMask*> dabs;
        for (std::size_t k = spots.size(); k-- > 0;) {
            GameObject& dab = f.world.create_object("dab" + std::to_string(k));
            dab.transform().set_position({spots[k], 0, 0});
            dabs.push_back(dab.add<SpriteMask>());
            dabs.back()->sprite = &square;
            dabs.back()->size = {1, 1};
            covered[k] = true;
            check("a dab added");
        }
        dabs[2]->set_enabled(false);  // the dab at x 0
        covered[2] = false;
        check("the middle dab taken away");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskAcrossFrames,
    ::testing::Values(MaskChange{"inside: still, moved, moved back, off, on",
                                 MaskInteraction::VisibleInsideMask,
                                 {-3.0f, -3.0f, 3.0f, -3.0f, std::nullopt, std::nullopt, 0.0f}},
                      MaskChange{"inside: jumps across the whole picture",
                                 MaskInteraction::VisibleInsideMask,
                                 {-5.0f, 5.0f, -5.0f, 0.0f}},
                      MaskChange{"outside: still, moved, off, on",
                                 MaskInteraction::VisibleOutsideMask,
                                 {3.0f, 3.0f, -3.0f, std::nullopt, 5.0f, 5.0f}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
}  // namespace crumb::testing

namespace crumb::testing {
namespace {

// Colouring a bed part as a child does: some paint, another colour chosen (the
// tiles' masks all go off and the picture takes the new colour), one stroke of
// the new colour through part of the old paint. The first paint's place outside
// that stroke must show the bare part: coverage kept from the first paint would
// bring it back in the new colour.
TEST(MaskAcrossFrames, AnotherColourShowsOnlyWhereTheNewStrokeWent) {
    struct Stroke {
        const char* name;
        std::vector<int> tiles;  // of the row at x -5, -3, -1, 3
    };
    const Stroke strokes[] = {{"over the old paint's ends", {0, 2}},
                              {"across the old paint and beyond", {2, 3}},
                              {"beside it", {3}}};
    for (const Stroke& stroke : strokes) {
        SCOPED_TRACE(stroke.name);
        RenderFixture f;
        Sprite square = f.picture("square");
        red_over_blue(f, square, MaskInteraction::VisibleInsideMask);
        auto* paint = f.world.find("top")->get<SpriteRenderer>();
        const std::vector<float> xs{-5, -3, -1, 3};
        std::vector<SpriteMask*> tiles;
        for (float x : xs) {
            GameObject& tile = f.world.create_object("tile");
            tile.transform().set_position({x, 0, 0});
            auto* mask = tile.add<SpriteMask>();
            mask->sprite = &square;
            mask->size = {2, 2};
            mask->set_enabled(false);
            tiles.push_back(mask);
        }
        // The first paint, a tile a frame as the cone goes.
        for (std::size_t i = 0; i < 3; ++i) {
            tiles[i]->set_enabled(true);
            ASSERT_TRUE(f.render());
        }
        auto painted = f.render();
        ASSERT_TRUE(painted);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(f.at_world(*painted, {xs[i], 0, 0}).near(kRed)) << "first paint " << i;

        paint->color = {0, 1, 0, 1};
        for (SpriteMask* tile : tiles) tile->set_enabled(false);
        ASSERT_TRUE(f.render());
        for (int i : stroke.tiles) {
            tiles[static_cast<std::size_t>(i)]->set_enabled(true);
            ASSERT_TRUE(f.render());
        }
        auto after = f.render();
        ASSERT_TRUE(after);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const bool in_stroke = std::find(stroke.tiles.begin(), stroke.tiles.end(),
                                             static_cast<int>(i)) != stroke.tiles.end();
            const Rgb seen = f.at_world(*after, {xs[i], 0, 0});
            EXPECT_TRUE(seen.near(in_stroke ? kGreen : kBlue))
                << "tile at x " << xs[i] << (in_stroke ? " (stroke)" : "") << ": " << seen;
        }
    }
}

}  // namespace
}  // namespace crumb::testing
