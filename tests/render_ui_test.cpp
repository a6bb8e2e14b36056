// Screen canvases as the player sees them: images with their fill, labels, the
// dimmed look of a button that cannot be used, and canvases over the world.

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

// A 600 x 400 window, the camera's 3:2, which the 800 x 533 canvas fills at
// three quarters of a pixel a unit.
struct UiFixture : RenderFixture {
    // The canvas is 800 units wide, so a unit is 600 / 800 = 0.75 pixels and the height is 400 /
    // 0.75, about 533 units.
    UiFixture() : RenderFixture(600, 400) {
        canvas = &world.create_object("canvas");
        canvas->add<Canvas>();
    }
    // Makes a child of the fixture's canvas, with its position measured in canvas units from the
    // centre. Later elements are appended after earlier ones, which the button test relies on to
    // find its objects.
    GameObject& element(const std::string& name, Vec3 at, Vec2 size) {
        GameObject& o = world.create_object(name, canvas);
        o.transform().set_local_position(at);
        o.add<UIRect>()->size = size;
        return o;
    }
    // Returns the component rather than its object; a test that needs the object takes the
    // canvas's last child.
    UIImage& image(const std::string& name, Vec3 at, Vec2 size, Color color) {
        auto* img = element(name, at, size).add<UIImage>();
        img->color = color;
        return *img;
    }
    // The pixel of a canvas point (canvas units from the centre, y up).
    Rgb at_canvas(const Picture& p, float x, float y) {
        // Pixel rows run downwards while canvas y runs upwards, hence the minus below. For
        // example, (-150, 100) gives 300 - 112.6 and 200 - 75.05, which truncate to pixel (187,
        // 124).
        const float unit = 400.0f / 533.0f;
        return p.at(static_cast<int>(300 + x * unit), static_cast<int>(200 - y * unit));
    }
    // Refers to an object made by the fixture's world; the constructor sets it before any test
    // body runs.
    GameObject* canvas = nullptr;
};

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    std::vector<std::pair<Vec2, bool>> filled;  // canvas points, and whether they show
};

// Makes GoogleTest show the case's name for a failing parameter instead of its bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShowsTheFilledPartOnly) {
    const FillCase& c = GetParam();
    UiFixture f;
    // 400 x 400 canvas units centred: x and y run from -200 to 200.
    UIImage& img = f.image("bar", {0, 0, 0}, {400, 400}, {1, 0, 0, 1});
    // Without this flag the amount set below would have no effect, as
    // AnImageThatIsNotFilledIgnoresItsFillAmount checks.
    img.filled = true;
    img.fill_method = c.method;
    img.set_fill_amount(c.amount);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    // The cut-away part must show the black background, so each point is compared with one of two
    // exact colours.
    for (auto [p, shows] : c.filled)
        EXPECT_EQ(f.at_canvas(*frame, p.x, p.y), shows ? kRed : kBlack)
            << c.name << " at " << p.x << "," << p.y;
}

// The bar runs from -200 to 200, so an amount of 0.5 cuts at 0: the probes at -10 and 10 sit just
// either side of the edge. Vertical fill grows upwards from the bottom. Radial fill runs clockwise
// from the top: 0.25 covers the upper right quadrant, with (150, 10) just before its end at three
// o'clock, and 0.75 leaves only the upper left one empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(
        FillCase{"horizontal half",
                 FillMethod::Horizontal,
                 0.5f,
                 {{{-150, 0}, true}, {{-10, 150}, true}, {{10, 0}, false}, {{150, -150}, false}}},
        FillCase{
            "horizontal full", FillMethod::Horizontal, 1, {{{-150, 0}, true}, {{190, 0}, true}}},
        FillCase{"horizontal empty", FillMethod::Horizontal, 0, {{{-150, 0}, false}}},
        FillCase{"vertical half from the bottom",
                 FillMethod::Vertical,
                 0.5f,
                 {{{0, -150}, true}, {{150, -10}, true}, {{0, 10}, false}, {{-150, 150}, false}}},
        FillCase{"radial quarter from twelve o'clock",
                 FillMethod::Radial,
                 0.25f,
                 {{{100, 100}, true},
                  {{150, 10}, true},
                  {{-100, 100}, false},
                  {{100, -100}, false},
                  {{-100, -100}, false}}},
        FillCase{
            "radial three quarters",
            FillMethod::Radial,
            0.75f,
            {{{100, 100}, true}, {{100, -100}, true}, {{-100, -100}, true}, {{-100, 100}, false}}}),
    [](const auto& info) {
        // Replaces everything but letters and digits, since a case name holds an apostrophe, which
        // GoogleTest would refuse. The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(CanvasElements, AFilledPictureIsCutNotSquashed) {
    UiFixture f;
    Sprite halves = f.picture("left_red", 2, 1);
    UIImage& img = f.image("bar", {0, 0, 0}, {400, 200}, Color::white());
    // The image keeps a pointer to this local, so the sprite has to stay alive until the frame is
    // rendered.
    img.sprite = &halves;
    img.filled = true;
    // No fill method is chosen, so the probes also depend on the default being horizontal, from
    // the left.
    img.set_fill_amount(0.5f);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    // The left half of the picture is all red; squashed, its blue would show here.
    EXPECT_EQ(f.at_canvas(*frame, -150, 0), kRed);
    // Squashed into the visible 200 units, the picture would change colour at x = -100 and this
    // point would be blue.
    EXPECT_EQ(f.at_canvas(*frame, -30, 0), kRed);
    EXPECT_EQ(f.at_canvas(*frame, 100, 0), kBlack);
}

TEST(CanvasElements, AnImageThatIsNotFilledIgnoresItsFillAmount) {
    UiFixture f;
    UIImage& img = f.image("panel", {0, 0, 0}, {400, 400}, {0, 0, 1, 1});
    // Were the amount applied, 0.1 of 400 units would end the picture at x = -160, far left of the
    // probe at 150.
    img.set_fill_amount(0.1f);  // only a filled image is cut
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_canvas(*frame, 150, 0), kBlue);
}

TEST(CanvasElements, AButtonThatCannotBeUsedIsDimmed) {
    UiFixture f;
    f.image("usable", {-200, 0, 0}, {100, 100}, Color::white());
    // The image just made is the canvas's last child, so the button lands on the same object. This
    // must come before the next image is created.
    f.canvas->transform().children().back()->add<UIButton>();
    f.image("unusable", {200, 0, 0}, {100, 100}, Color::white());
    f.canvas->transform().children().back()->add<UIButton>()->interactable = false;
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_canvas(*frame, -200, 0), kWhite);
    Rgb dim = f.at_canvas(*frame, 200, 0);
    // The two bounds together mean dimmed but still visible: white would give 255 and the bare
    // background 0.
    EXPECT_LT(dim.r, 150) << dim;
    EXPECT_GT(dim.r, 40) << dim;
}

TEST(CanvasElements, ALabelIsDrawnInItsColourInsideItsRectangle) {
    UiFixture f;
    GameObject& o = f.element("label", {0, 100, 0}, {600, 120});
    auto* t = o.add<UIText>();
    t->text = "HELLO";
    t->color = {0, 1, 0, 1};
    t->font_size = 80;
    auto frame = f.render();
    ASSERT_TRUE(frame);
    int green = 0, elsewhere = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            Rgb c = frame->at(x, y);
            // Counts only strongly green pixels, so the softened edges of the letters are skipped
            // instead of being taken for stray drawing.
            if (c.g < 200 || c.r > 60 || c.b > 60) continue;
            // The rectangle: y from 40 to 160 canvas units, i.e. pixels 80..170.
            if (y >= 75 && y <= 175)
                ++green;
            else
                ++elsewhere;
        }
    // A lower bound on the area, so that a few stray pixels do not pass for a drawn word.
    EXPECT_GT(green, 500);
    EXPECT_EQ(elsewhere, 0);
}

TEST(CanvasElements, CanvasesCoverTheWorldAndEachOtherInSortingOrder) {
    UiFixture f;
    Sprite square = f.picture("square");
    // The sprite fills the camera's view, 15 by 10 units, and has a huge sorting order, yet it
    // must stay under every canvas: a sprite's order counts only among sprites.
    f.sprite("world", square, {0, 0, 0}, {0, 1, 0, 1}, 30000).get<SpriteRenderer>()->size = {15,
                                                                                             10};
    f.image("low", {-100, 0, 0}, {300, 300}, {1, 0, 0, 1});
    GameObject& high = f.world.create_object("high canvas");
    high.add<Canvas>()->sorting_order = 200;
    GameObject& top = f.world.create_object("top", &high);
    top.add<UIRect>()->size = {300, 300};
    top.add<UIImage>()->color = {0, 0, 1, 1};
    top.transform().set_local_position({100, 0, 0});
    // A lower canvas made later still draws below.
    GameObject& later = f.world.create_object("later canvas");
    later.add<Canvas>()->sorting_order = 50;
    GameObject& under = f.world.create_object("under", &later);
    under.add<UIRect>()->size = {100, 100};
    under.add<UIImage>()->color = Color::white();
    auto frame = f.render();
    ASSERT_TRUE(frame);
    // Across the middle row, the low image covers x from -250 to 50, the high one from -50 to 250
    // and the white one from -50 to 50. So -200 shows red alone, while at 0 all three overlap and
    // order 200 must win. At y = 200 no image reaches, and the world shows through.
    EXPECT_EQ(f.at_canvas(*frame, -200, 0), kRed);
    EXPECT_EQ(f.at_canvas(*frame, 0, 0), kBlue);
    EXPECT_EQ(f.at_canvas(*frame, 0, 200), kGreen);
}

TEST(CanvasElements, AnInactiveElementHidesItsChildren) {
    UiFixture f;
    GameObject& panel = f.element("panel", {0, 0, 0}, {200, 200});
    panel.add<UIImage>()->color = {1, 0, 0, 1};
    GameObject& child = f.world.create_object("child", &panel);
    child.add<UIRect>()->size = {100, 100};
    child.add<UIImage>()->color = {0, 0, 1, 1};
    // Moved clear of the panel, which ends at x = 100, so the second probe tests the child by
    // itself.
    child.transform().set_local_position({300, 0, 0});
    panel.set_active(false);
    auto frame = f.render();
    ASSERT_TRUE(frame);
    EXPECT_EQ(f.at_canvas(*frame, 0, 0), kBlack);
    EXPECT_EQ(f.at_canvas(*frame, 300, 0), kBlack);
}

}  // namespace
}  // namespace crumb::testing
