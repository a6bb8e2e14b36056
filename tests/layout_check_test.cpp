// The layout check sees furniture painted into a backdrop through the marks its
// picture file carries: a button standing on the painted clock is named, one beside
// it is not, and one on a panel that hides the wall there is not.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.hpp"
#include "layout_check.hpp"

using namespace crumb;

namespace {

namespace fs = std::filesystem;

// A wall of 2000 x 1000 picture units drawn 20 x 10 world units big, its clock
// marked at picture (1500, 100)-(1700, 300): world x 5 to 7, y 2 to 4 (y up).
struct PaintedWall {
    fs::path file =
        fs::temp_directory_path() / ("crumb-layout-wall-" + std::to_string(::getpid()) + ".svg");
    Sprite wall{"wall", file.string(), 20, 10};
    Sprite button{"button", "", 1.3f, 1.3f};
    Sprite panel{"panel", "", 2, 2};
    PaintedWall() {
        std::ofstream(file) << "<svg width=\"2000\" height=\"1000\">\n"
                            << "<!-- keep clear \"clock\" 1500 100 1700 300 -->\n</svg>\n";
    }
    ~PaintedWall() { fs::remove(file); }
};

TEST(LayoutCheck, NamesAButtonOnPaintedFurnitureOnly) {
    struct Case {
        const char* what;
        Vec3 button_at;
        bool on_panel;
        bool found;
    };
    const Case cases[] = {
        {"on the clock", {6, 3, 0}, false, true},
        {"on the clock's lower edge", {6, 1.6f, 0}, false, true},
        {"under the clock, where the mark's y would land if read y up", {6, -3, 0}, false, false},
        {"left of the clock", {2, 3, 0}, false, false},
        {"on a panel over the clock", {6, 3, 0}, true, false},
    };
    for (const Case& c : cases) {
        PaintedWall pictures;
        crumb::testing::EngineFixture f;
        GameObject& wall = f.world.create_object("wall");
        wall.add<SpriteRenderer>()->sprite = &pictures.wall;
        if (c.on_panel) {
            GameObject& panel = f.world.create_object("panel");
            panel.transform().set_position(c.button_at);
            panel.add<SpriteRenderer>()->sprite = &pictures.panel;
        }
        GameObject& next = f.world.create_object("next");
        next.transform().set_position(c.button_at);
        next.add<SpriteRenderer>()->sprite = &pictures.button;
        next.add<SpriteButton>();

        crumb::testing::LayoutCheck check;
        std::set<std::string> found;
        check.look(f.world, found);  // the first look only learns where things rest
        check.look(f.world, found);
        const bool named =
            found.contains(f.world.scene_name() + ": button \"next\" lies over \"wall's clock\"");
        EXPECT_EQ(named, c.found) << c.what;
        for (const std::string& line : found)
            EXPECT_NE(line.find("clock"), std::string::npos) << c.what << ": " << line;
    }
}

}  // namespace
