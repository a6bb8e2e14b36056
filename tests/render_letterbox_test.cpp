// The camera keeps its 3:2 picture in any window shape: black bars fill the rest,
// and nothing of the world or of a canvas is drawn into them.

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

struct WindowCase {
    int width, height;
    SDL_Rect picture;  // where the camera's picture should be
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class Letterbox : public ::testing::TestWithParam<WindowCase> {};

TEST_P(Letterbox, BarsAreBlackAndThePictureKeepsItsShape) {
    const WindowCase& c = GetParam();
    RenderFixture f(c.width, c.height);
    f.camera().background = {1, 1, 1, 1};
    Sprite square = f.picture("square");
    // Far wider and taller than the camera sees, in the world and on a canvas.
    f.sprite("floor", square, {0, 0, 0}, {1, 0, 0, 1}).get<SpriteRenderer>()->size = {40, 1};
    GameObject& canvas = f.world.create_object("canvas");
    canvas.add<Canvas>();
    GameObject& strip = f.world.create_object("strip", &canvas);
    strip.add<UIRect>()->size = {100, 2000};
    strip.add<UIImage>()->color = {0, 0, 1, 1};
    auto frame = f.render();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width(), c.width);
    ASSERT_EQ(frame->height(), c.height);
    const SDL_Rect& p = c.picture;
    const int cx = p.x + p.w / 2, cy = p.y + p.h / 2;
    // Inside: the background at the picture's corners, the floor across, the strip up.
    EXPECT_EQ(frame->at(p.x + 1, p.y + 1), kWhite);
    EXPECT_EQ(frame->at(p.x + p.w - 2, p.y + p.h - 2), kWhite);
    EXPECT_EQ(frame->at(p.x + 2, cy), kRed);
    EXPECT_EQ(frame->at(cx, p.y + 2), kBlue);
    // Outside: black, even where the floor and the strip would reach.
    if (p.x > 0) {
        EXPECT_EQ(frame->at(p.x - 2, cy), kBlack);
        EXPECT_EQ(frame->at(0, cy), kBlack);
        EXPECT_EQ(frame->at(c.width - 1, cy), kBlack);
    }
    if (p.y > 0) {
        EXPECT_EQ(frame->at(cx, p.y - 2), kBlack);
        EXPECT_EQ(frame->at(cx, 0), kBlack);
        EXPECT_EQ(frame->at(cx, c.height - 1), kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Letterbox,
                         ::testing::Values(WindowCase{300, 200, {0, 0, 300, 200}},
                                           WindowCase{400, 200, {50, 0, 300, 200}},
                                           WindowCase{300, 300, {0, 50, 300, 200}},
                                           WindowCase{240, 400, {0, 120, 240, 160}}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(Letterbox, PointerPicksWhereTheSpriteIsDrawn) {
    // Drawing and picking agree on the letterboxed mapping: the pixel that shows
    // the sprite is the one a press on it hits.
    RenderFixture f(400, 200);
    Sprite square = f.picture("square");
    GameObject& o = f.sprite("target", square, {3, 2, 0}, {1, 0, 0, 1});
    o.add<BoxCollider>();
    auto frame = f.render();
    ASSERT_TRUE(frame);
    auto [x, y] = f.pixel_of({3, 2, 0});
    EXPECT_EQ(frame->at(x, y), kRed);
    Vec3 back = f.camera().screen_to_world({static_cast<float>(x), 200.0f - y, 0});
    EXPECT_NEAR(back.x, 3, 0.1);
    EXPECT_NEAR(back.y, 2, 0.1);
}

}  // namespace
}  // namespace crumb::testing
