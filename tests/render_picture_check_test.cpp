// Pictures drawn through the check: a mended one shows as meant, a refused one
// draws nothing with one warning, whatever it asked of the rasteriser.

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace crumb::testing {
namespace {

const std::string kOpen = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";

struct Drawn {
    std::unique_ptr<Picture> frame;
    std::string log;
};

// The picture `text` drawn 2 x 2 world units large in the middle of the screen.
Drawn draw(RenderFixture& f, const std::string& text, float w = 2, float h = 2) {
    const std::string file = (f.dir / "p.svg").string();
    std::ofstream(file) << text;
    static Sprite sprite;
    sprite = Sprite{"p", file, w, h};
    f.sprite("p", sprite, {0, 0, 0}, Color::white());
    Drawn d;
    d.frame = f.render();
    f.render();
    d.log = f.out.str();
    return d;
}

int lines_with(const std::string& log, const std::string& what) {
    int n = 0;
    for (std::size_t at = 0; (at = log.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

TEST(PictureOnScreen, AGradientOfOneStopShowsItsColour) {
    RenderFixture f;
    Drawn d = draw(f, kOpen + R"~(viewBox="0 0 100 100"><defs><linearGradient id="g">
<stop offset="0.5" stop-color="#00ff00"/></linearGradient></defs>
<rect width="100" height="100" fill="url(#g)"/></svg>)~");
    ASSERT_TRUE(d.frame && d.frame->loaded());
    EXPECT_TRUE(f.at_world(*d.frame, {0, 0, 0}).near(kGreen)) << f.at_world(*d.frame, {0, 0, 0});
    EXPECT_EQ(lines_with(d.log, "warning"), 0) << d.log;
}

TEST(PictureOnScreen, WidthAndHeightOutOfShapeGiveWayToTheViewBox) {
    RenderFixture f;
    // Drawn by its width and height it would be a sliver 30,000 tall.
    Drawn d = draw(f, kOpen + R"~(width="1" height="30000" viewBox="0 0 200 100">
<rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100"
 fill="#0000ff"/></svg>)~",
                   2, 1);
    ASSERT_TRUE(d.frame && d.frame->loaded());
    EXPECT_TRUE(f.at_world(*d.frame, {-0.5f, 0, 0}).near(kRed));
    EXPECT_TRUE(f.at_world(*d.frame, {0.5f, 0, 0}).near(kBlue));
    EXPECT_TRUE(f.at_world(*d.frame, {0, 0.4f, 0}).near(kRed, 255) &&
                !f.at_world(*d.frame, {0, 0.7f, 0}).near(kRed))
        << "the picture keeps its viewBox's shape";
    EXPECT_EQ(lines_with(d.log, "disagree with its viewBox"), 1) << d.log;
}

TEST(PictureOnScreen, ARefusedPictureDrawsNothingWithOneWarning) {
    const char* refused[] = {
        // The rasteriser crashed on this gradient, and hung on the dashes.
        R"~(viewBox="0 0 100 100"><defs><linearGradient id="g" y2="1e39"><stop offset="0"
 stop-color="#f00"/><stop offset="1" stop-color="#f00"/></linearGradient></defs>
<rect width="100" height="100" fill="url(#g)"/></svg>)~",
        R"~(viewBox="0 0 100 100"><line x1="0" y1="50" x2="1e30" y2="50" stroke="#f00"
 stroke-width="100" stroke-dasharray="1 1"/></svg>)~",
        R"~(viewBox="0 0 100 inf"><rect width="100" height="100" fill="#f00"/></svg>)~",
    };
    for (const char* body : refused) {
        RenderFixture f;
        Drawn d = draw(f, kOpen + body);
        ASSERT_TRUE(d.frame && d.frame->loaded()) << body;
        EXPECT_TRUE(f.at_world(*d.frame, {0, 0, 0}).near(kBlack)) << body;
        EXPECT_EQ(lines_with(d.log, "warning"), 1) << body << "\n" << d.log;
        EXPECT_EQ(lines_with(d.log, "is not drawn: line"), 1) << d.log;
    }
}

}  // namespace
}  // namespace crumb::testing
