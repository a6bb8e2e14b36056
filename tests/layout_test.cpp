// Every scene as the whole game plays it, at the shapes of common screens: no
// button lies over another object's picture or over furniture painted into a
// backdrop (marked in its picture file, see layout_check.hpp), and no picture runs
// off the frame, beyond the few listed here with their reasons.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "app/session/game_session.hpp"
#include "engine/null_backend.hpp"
#include "layout_check.hpp"

namespace {

using namespace crumb;

class ScreenOfSize : public NullBackend {
public:
    explicit ScreenOfSize(Vec2 size) : m_size(size) {}
    Vec2 screen_size() const override { return m_size; }

private:
    Vec2 m_size;
};

// What is meant to be so, each with its reason.
const std::set<std::string> kAllowed = {
    // The baking belt runs on beyond both edges: its ends, and the trays and bases riding in
    // from and out along it, are cut by the frame on purpose.
    "Scene6: \"base (0)\" runs off the right",
    "Scene6: \"base2 (0)\" runs off the right",
    "Scene6: \"base3 (0)\" runs off the right",
    "Scene6: \"base4 (0)\" runs off the right",
    "Scene6: \"belt in frame\" runs off the left",
    "Scene6: \"belt in roller 1\" runs off the left",
    "Scene6: \"belt in\" runs off the left",
    "Scene6: \"belt out frame\" runs off the right",
    "Scene6: \"belt out roller 6\" runs off the right",
    "Scene6: \"belt out\" runs off the right",
    "Scene6: \"gril1\" runs off the right",
    "Scene6: \"gril2\" runs off the right",
    "Scene6: \"gril3\" runs off the right",
    "Scene6: \"gril4\" runs off the right",
    "Scene6: \"gril5\" runs off the right",
    "Scene6: \"gril6\" runs off the right",
    // The way on stands at the end of the belt that leads out of the kitchen.
    "Scene6: button \"next\" lies over \"belt out frame\"",
    "Scene6: button \"next\" lies over \"belt out roller 1\"",
    "Scene6: button \"next\" lies over \"belt out roller 2\"",
    "Scene6: button \"next\" lies over \"belt out\"",
    // The tree's picture is wider than the tree drawn in it; the button stands clear of the
    // drawn tree.
    "Scene7: button \"next\" lies over \"tree_placed3\"",
    "Scene8: button \"next\" lies over \"tree_placed3\"",
    // Furniture that runs on past the edge (the oven's counter, the fruit basket), and
    // the shape card waiting at the left edge.
    "Scene5: \"card\" runs off the left",
    // After the pots button tray 1 leaves first and waits, with the cakes it carries,
    // just past the left edge for the second until tray 2 follows it out.
    "Scene5_1: \"back1\" runs off the left",
    "Scene5_1: \"inside_11\" runs off the left",
    "Scene8: \"basket\" runs off the right",
    // The locked fruit's badge stands on the menu's wheel, as its lock does.
    "MainScene11: button \"fruit 10\" lies over \"wheel\"",
    // The fruit cards fill the selection room as a grid of big tiles; the painted window
    // and jars show between them as the room behind, not as things a card stands on.
    "SelectionScene: button \"fruit 0\" lies over \"selection background's window\"",
    "SelectionScene: button \"fruit 1\" lies over \"selection background's window\"",
    "SelectionScene: button \"fruit 3\" lies over \"selection background's shelf with jars\"",
    "SelectionScene: button \"fruit 4\" lies over \"selection background's shelf with jars\"",
    // The treats table's egg button lies on the egg's own bowl.
    "TreatsTable: button \"Button (4)\" lies over \"eggcollider\"",
};

std::set<std::string> faults_of(const char* scenario, Vec2 screen) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("crumb-layout-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Options options;
    options.headless = true;
    options.prefs = (dir / "prefs.json").string();
    std::ostringstream out;
    auto* was = std::cout.rdbuf(out.rdbuf());
    std::set<std::string> found;
    {
        ScreenOfSize backend(screen);
        GameSession session(options, backend);
        if (session.status() == 0 && session.open_first_scene()) {
            HeadlessRunner runner(session.world(), 60);
            crumb::testing::LayoutCheck check;
            double next_look = 0;
            runner.set_frame_hook([&] {
                if (session.world().time() >= next_look && !session.world().scene_unstarted()) {
                    check.look(session.world(), found);
                    next_look = session.world().time() + 0.25;
                }
                return true;
            });
            const std::string file = std::string(CRUMB_DEFAULT_CONTENT "/scenarios/") + scenario;
            if (runner.run(parse_scenario_file(file), file) != 0)
                found.insert("the scenario failed");
        } else {
            found.insert("the game did not start");
        }
    }
    std::cout.rdbuf(was);
    fs::remove_all(dir);
    return found;
}

TEST(Layout, NothingSitsOnAnythingInAnySceneAtAnyScreenShape) {
    struct Shape {
        const char* name;
        Vec2 size;
    };
    for (const Shape& shape : {Shape{"3:2", {1200, 800}}, Shape{"16:9", {1600, 900}},
                               Shape{"19.5:9", {1560, 720}}, Shape{"4:3", {1024, 768}}}) {
        std::set<std::string> faults;
        for (const char* scenario :
             {"full_game.txt", "Scene5_1.txt", "Scene5_2.txt", "TreatsTable.txt"})
            for (const std::string& f : faults_of(scenario, shape.size))
                if (!kAllowed.contains(f)) faults.insert(f);
        std::string all;
        for (const std::string& f : faults) all += "  " + f + "\n";
        EXPECT_TRUE(faults.empty()) << "at " << shape.name << ":\n" << all;
    }
}

}  // namespace
