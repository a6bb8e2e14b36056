// The check a picture passes before the rasteriser: what it refuses (each of these
// crashed, hung, over-read or took gigabytes in the rasteriser), what it mends, and
// that the shipped art passes untouched in look.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/picture/svg_check.hpp"

namespace crumb::picture {
namespace {

std::string svg(const std::string& body, const std::string& root = R"~(viewBox="0 0 100 100")~") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">\n" + body + "\n</svg>\n";
}

// Serves twice: as part of an ordinary drawing, and as the gradient "g" whose two stops another
// gradient borrows. Its id and its stop tags are therefore relied on by the tests that append to
// it.
const std::string kGradient = R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>
</linearGradient></defs><rect width="100" height="100" fill="url(#g)"/>)~";

TEST(PictureCheck, RefusesWhatTheRasteriserCannotDrawSafely) {
    // `what` only labels a failure. `place` and `problem` are fragments, so a row pins no more of
    // the message than it spells out.
    struct Case {
        const char* what;
        std::string text;
        const char* place;
        const char* problem;
    };
    // Several rows hold harmless numbers that go wrong only in combination. The fine dashes run
    // along 141.4 + 100 + 141.4 + 100 = 482.8 units, which at 0.001 a dash is over 480000 pieces
    // against the 20000 allowed. The three nested scales multiply to 1e9. A height of 641e-54 is
    // legal text but lies below the smallest float.
    const Case cases[] = {
        {"a gradient out at 1e39 (a crash)",
         svg(R"~(<defs><linearGradient id="g" y2="1e39"><stop offset="0"/><stop offset="1"/>
</linearGradient></defs><rect width="9" height="9" fill="url(#g)"/>)~"),
         "line 2, <linearGradient>", "y2 holds 1e+39"},
        {"a dashed line out to 1e30 (a hang)",
         svg(R"~(<line x1="0" y1="0" x2="1e30" y2="0" stroke="red" stroke-dasharray="2 2"/>)~"),
         "line 2, <line>", "x2 holds 1e+30"},
        {"a dashed line far out of the picture",
         svg(R"~(<line x2="90000" stroke="red" stroke-dasharray="2"/>)~"), "<line>",
         "times the picture's size outside it"},
        {"fine dashes along a long path",
         svg(R"~(<path d="M0 0 L100 100 L0 100 L100 0 Z" stroke="red" stroke-dasharray="0.001"/>)~"),
         "<path>", "more than 20000 pieces"},
        {"dashes inherited from a group",
         svg(R"~(<g stroke="red" stroke-dasharray="0.001 0.001"><circle r="40" cx="50" cy="50"/></g>)~"),
         "<circle>", "pieces"},
        {"a relative path that walks far away",
         svg("<path d=\"M0 0" +
             [] {
                 // Each step is 90000, but relative steps add up: 80 of them end 7200000 units out
                 // from a picture 100 wide. Judging each number on its own would miss it.
                 std::string s;
                 for (int i = 0; i < 80; ++i) s += " l90000 0";
                 return s;
             }() +
             "\"/>"),
         "<path>", "outside it"},
        {"transforms that multiply past any size",
         svg(R"~(<g transform="scale(1000)"><g transform="scale(1000)"><g transform="scale(1000)">
<rect width="1" height="1"/></g></g></g>)~"),
         "<g>", "stretch the drawing"},
        {"a huge round stroke on many points",
         svg(R"~(<polyline stroke="red" stroke-width="90" stroke-linejoin="round" points=")~" +
             [] {
                 // x cycles through 0 to 99 and y stays at 5, so every point lies inside the
                 // 100-unit picture. What is refused is the work of 60000 points with a wide
                 // round-joined stroke, not any coordinate.
                 std::string s;
                 for (int i = 0; i < 60000; ++i) s += std::to_string(i % 100) + " 5 ";
                 return s;
             }() +
             "\"/>"),
         "<polyline>", "too heavy to draw"},
        {"width inf", svg("<rect/>", R"~(width="inf" height="10" viewBox="0 0 10 10")~"), "<svg>",
         "width \"inf\" is not a size"},
        {"a height of millions", svg("<rect/>", R"~(width="10" height="3000000")~"), "<svg>",
         "height holds 3000000"},
        {"a size too small for a float", svg("<rect/>", R"~(width="70" height="641e-54")~"),
         "<svg>", "not a size from 0.001"},
        {"a viewBox of three numbers", svg("<rect/>", R"~(viewBox="0 0 10")~"), "<svg>",
         "four numbers"},
        {"no size at all", svg("<rect/>", ""), "<svg>", "no size"},
        {"a gradient without stops", svg(R"~(<linearGradient id="none"/>)~"),
         "line 2, gradient \"none\"", "no <stop>"},
        {"gradients referring to each other",
         svg(R"~(<linearGradient id="a" xlink:href="#b"/><linearGradient id="b" xlink:href="#a"/>)~"),
         "gradient \"a\"", "no <stop>"},
        {"a DOCTYPE with entities", "<!DOCTYPE svg [<!ENTITY a \"aaaa\">]>" + svg("<rect/>"),
         "line 1", "DOCTYPE"},
        {"a picture inside the picture", svg(R"~(<svg width="1" height="1"/>)~"), "line 2, <svg>",
         "not drawn"},
        {"a style sheet", svg("<style>rect { stroke-dasharray: 0.0001 }</style>"), "<style>",
         "style sheets"},
        {"a style declaration", svg(R"~(<rect style="stroke-width: 1e38; fill: red"/>)~"), "<rect>",
         "stroke-width holds"},
        {"not XML", "<svg viewBox=\"0 0 1 1\"><rect></svg>", "line 1", "not well-formed"},
        {"not a picture", "<html/>", "<html>", "not <svg>"},
        {"a negative dash", svg(R"~(<line x2="10" stroke="red" stroke-dasharray="4 -1"/>)~"),
         "<line>", "dash"},
    };
    for (const Case& c : cases) {
        CheckedPicture p = check_svg(c.text);
        EXPECT_FALSE(p.ok) << c.what;
        // A refused picture hands back no text, so a caller that forgets to look at `ok` has
        // nothing to pass on to the rasteriser.
        EXPECT_TRUE(p.text.empty()) << c.what;
        EXPECT_NE(p.place.find(c.place), std::string::npos) << c.what << ": " << p.message();
        EXPECT_NE(p.problem.find(c.problem), std::string::npos) << c.what << ": " << p.message();
    }
}

TEST(PictureCheck, ARefusedFileIsTooLargeBeforeItIsParsed) {
    // The padding alone fills the limit and the tags around it push the text over, so this holds
    // whatever value kMaxBytes has. Spaces in a well-formed document leave size as the thing to
    // refuse.
    std::string big = svg(std::string(Limits::kMaxBytes, ' '));
    CheckedPicture p = check_svg(big);
    EXPECT_FALSE(p.ok);
    EXPECT_NE(p.problem.find("bytes"), std::string::npos);
}

TEST(PictureCheck, PassesOrdinaryDrawingAsPlainXml) {
    CheckedPicture p = check_svg("<?xml version=\"1.0\"?>\n<!-- art -->\n" +
                                 svg(kGradient + R"~(<path d="M10 10 c5 5 5-5 10 0 a5 5 0 1110 10z"
 stroke="#333" stroke-width="3" stroke-dasharray="4 2" stroke-linejoin="round"/>
<polygon points="1,1 9,1 5,8" transform="rotate(30 50 50) translate(5)"/>)~"));
    ASSERT_TRUE(p.ok) << p.message();
    // The root has no width or height here, so both come from the viewBox.
    EXPECT_EQ(p.width, 100);
    EXPECT_EQ(p.height, 100);
    EXPECT_FALSE(p.size_disagrees);
    EXPECT_EQ(p.text.find("<!--"), std::string::npos);
    EXPECT_EQ(p.text.find("<?xml"), std::string::npos);
    // The stop was written self-closed and comes out as an open and close pair: the text is
    // written anew from what was parsed, not copied through.
    EXPECT_NE(p.text.find(R"~(<stop offset="0" stop-color="#ff0000"></stop>)~"), std::string::npos);
    // Arc flags may be packed against the next number: "1110 10" is flag 1, flag 1, x 10, y 10.
    // Reading 1110 as one number would leave the arc short of arguments; the path must also come
    // out as it was written.
    EXPECT_NE(p.text.find(R"~(a5 5 0 1110 10z)~"), std::string::npos);
    // What comes out reads the same again.
    CheckedPicture again = check_svg(p.text);
    ASSERT_TRUE(again.ok) << again.message();
    // Checking is stable: a second pass over its own output changes nothing.
    EXPECT_EQ(again.text, p.text);
}

TEST(PictureCheck, ALoneStopBecomesItsPlainColour) {
    CheckedPicture p = check_svg(svg(R"~(<radialGradient id="one"><stop offset="0.3"
 stop-color="#00ff00"/></radialGradient><circle r="5" fill="url(#one)"/>)~"));
    ASSERT_TRUE(p.ok) << p.message();
    const std::string stop = R"~(<stop offset="0.3" stop-color="#00ff00"></stop>)~";
    std::size_t first = p.text.find(stop);
    ASSERT_NE(first, std::string::npos) << p.text;
    // The stop must occur twice, since a lone one is doubled to make a gradient of one colour.
    // Searching from first + 1 keeps the first match from being counted again.
    EXPECT_NE(p.text.find(stop, first + 1), std::string::npos) << p.text;
}

TEST(PictureCheck, AGradientMayTakeItsStopsFromAnother) {
    // "h" has no stops of its own and is accepted only because its reference leads to "g", which
    // has two. Compare the refused pair that refer to each other and never reach a stop.
    CheckedPicture p =
        check_svg(svg(kGradient + R"~(<linearGradient id="h" xlink:href="#g"
 x2="1"/>)~",
                      R"~(xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 9 9")~"));
    EXPECT_TRUE(p.ok) << p.message();
    // The prefix declaration has to survive the rewriting, or xlink:href in the output would use
    // an undeclared prefix.
    EXPECT_NE(p.text.find(R"~(xmlns:xlink=)~"), std::string::npos);
}

TEST(PictureCheck, WidthAndHeightGiveWayToTheViewBox) {
    struct Case {
        const char* root;
        bool disagrees;
    };
    // Only the proportions count: 200 by 100 matches 40 by 20, both being 2:1, while 40px by 40px
    // is 1:1 and disagrees even with preserveAspectRatio="none". Percentages give no proportions
    // of their own and so do not disagree.
    const Case cases[] = {
        {R"~(width="200" height="100" viewBox="0 0 40 20")~", false},
        {R"~(width="100%" height="100%" viewBox="0 0 40 20")~", false},
        {R"~(width="10" height="3000" viewBox="0 0 40 20")~", true},
        {R"~(width="40px" height="40px" viewBox="0 0 40 20" preserveAspectRatio="none")~", true},
    };
    for (const Case& c : cases) {
        CheckedPicture p = check_svg(svg("<rect width=\"4\" height=\"4\"/>", c.root));
        // A disagreement is reported but is no refusal: every row passes and takes its size from
        // the viewBox.
        ASSERT_TRUE(p.ok) << c.root << ": " << p.message();
        EXPECT_EQ(p.size_disagrees, c.disagrees) << c.root;
        EXPECT_EQ(p.width, 40) << c.root;
        EXPECT_EQ(p.height, 20) << c.root;
        // The closing bracket is part of the search, so the new width and height must be the last
        // attributes of the root tag.
        EXPECT_NE(p.text.find(R"~(viewBox="0 0 40 20" width="40" height="20">)~"),
                  std::string::npos)
            << p.text;
        EXPECT_EQ(p.text.find("preserveAspectRatio"), std::string::npos) << p.text;
    }
}

TEST(PictureCheck, RastersStayWithinAScreensWorthOfPixels) {
    struct Case {
        float w, h, scale;
        int want_w, want_h;
    };
    // Limits shrink both sides together: 1000 by 10 at 100 asks for 100000 by 1000, and fitting
    // the long side to 4096 leaves 40.96, so 41. A side never drops below one pixel, as with 0.5
    // by 0.25. An infinite scale gives the largest raster allowed, but an infinite or zero side
    // gives 1 by 1.
    const Case cases[] = {
        {100, 50, 1, 100, 50},
        {100, 50, 0.005f, 1, 1},
        {100, 100, 100, 2880, 2880},  // 3840 x 2160 pixels in all
        {1000, 10, 100, 4096, 41},    // no side over 4096
        {1, 3000000, 1, 1, 4096},
        {100, 100, std::numeric_limits<float>::infinity(), 2880, 2880},
        {std::numeric_limits<float>::infinity(), 1, 1, 1, 1},
        {0, 10, 1, 1, 1},
    };
    for (const Case& c : cases) {
        RasterSize s = raster_size(c.w, c.h, c.scale);
        EXPECT_EQ(s.w, c.want_w) << c.w << "x" << c.h << " at " << c.scale;
        EXPECT_EQ(s.h, c.want_h) << c.w << "x" << c.h << " at " << c.scale;
    }
}

TEST(PictureCheck, EveryShippedPicturePasses) {
    int seen = 0;
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(CRUMB_DEFAULT_CONTENT "/pictures")) {
        if (e.path().extension() != ".svg") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        CheckedPicture p = check_svg(text.str());
        EXPECT_TRUE(p.ok) << e.path() << ": " << p.message();
        // Stricter than passing: shipped art must also have a width and height, where given, that
        // fit its viewBox.
        EXPECT_FALSE(p.size_disagrees) << e.path();
        ++seen;
    }
    // Without this, a folder holding no .svg files would pass with nothing checked.
    EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace crumb::picture
