// Scenario lines that work the pointer at world points: how they are read, and
// what the game sees of them through the runner's pointer path.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "engine_fixture.hpp"

using namespace crumb;

namespace {

// Parses scenario text into steps and plays them through a HeadlessRunner against one square
// object, checking both the parsed values and the pointer events the object hears. read() names
// its input "t.txt", which is where the prefix in the expected refusals comes from, and refusal()
// turns a ScenarioError into its message. In the played tests the steps go on to the runner, and
// the Touches script records each event in world points, so results compare directly with the
// numbers in the lines.
std::vector<ScenarioStep> read(const std::string& text) {
    std::istringstream in(text);
    return parse_scenario(in, "t.txt");
}

// An empty result means the text was accepted, so a bad line that slips through fails against its
// expected message. Exceptions of other types are not caught.
std::string refusal(const std::string& text) {
    try {
        read(text);
    } catch (const ScenarioError& e) {
        return e.what();
    }
    return "";
}

TEST(PointLines, ReadWorldPointsAndTheOptionalSeconds) {
    // For drag-path the count of numbers decides: an even count is all points, an odd one ends in
    // seconds. "0 0 1 1 2 0 1.5" has seven, so three points and 1.5 s; with no seconds given the
    // drag takes 0.5.
    auto steps = read(
        "tap-at -7.5 5\npress-at 0 0\nmove-at 1.25 -3\ndrag-path 0 0 1 1\n"
        "drag-path 0 0 1 1 2 0 1.5\ndrag-path -1 -1 1 1 0.25\n");
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind->word, "tap-at");
    EXPECT_FLOAT_EQ(steps[0].points[0].x, -7.5f);
    EXPECT_FLOAT_EQ(steps[0].points[0].y, 5.f);
    EXPECT_EQ(steps[1].kind->word, "press-at");
    EXPECT_EQ(steps[2].kind->word, "move-at");
    EXPECT_FLOAT_EQ(steps[2].points[0].y, -3.f);
    EXPECT_EQ(steps[3].kind->word, "drag-path");
    EXPECT_EQ(steps[3].points.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[3].seconds, 0.5);
    EXPECT_EQ(steps[4].points.size(), 3u);
    EXPECT_DOUBLE_EQ(steps[4].seconds, 1.5);
    EXPECT_EQ(steps[5].points.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[5].seconds, 0.25);
}

TEST(PointLines, BadLinesAreRefusedWithFileLineAndProblem) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // The same counting picks the message. In "0 0 1" the last number would be the seconds,
    // leaving one point where two are needed. In "0 0 1 1 -2" the fifth value is a time and may
    // not be negative, while the fourth value in "0 0 1 x" is still a coordinate.
    const Case cases[] = {
        {"tap-at 1\n", "t.txt:1: expected: tap-at X Y"},
        {"press-at 1 2 3\n", "t.txt:1: expected: press-at X Y"},
        {"move-at left 2\n", "t.txt:1: \"left\" is not a coordinate"},
        {"tap-at 1 nan\n", "t.txt:1: \"nan\" is not a coordinate"},
        {"drag-path 0 0 1\n", "t.txt:1: expected: drag-path X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]"},
        {"drag-path 0 0\n", "t.txt:1: expected: drag-path X1 Y1 X2 Y2 [X3 Y3 ...] [SECONDS]"},
        {"drag-path 0 0 1 1 -2\n", "t.txt:1: \"-2\" is not a number of seconds"},
        {"drag-path 0 0 1 x\n", "t.txt:1: \"x\" is not a coordinate"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.line), c.problem) << c.line;
}

// Where the pointer was, in world points, for each event the object heard.
class Touches : public ScriptOf<Touches> {
public:
    static constexpr const char* kClassName = "Touches";
    static void describe(ScriptTable<Touches>&) {}
    void on_pointer_down() override { downs.push_back(here()); }
    void on_pointer_drag() override { drags.push_back(here()); }
    void on_pointer_up() override { ups.push_back(here()); }
    // Converted while the event is being handled, since the pointer will have moved on by the time
    // a test looks.
    Vec3 here() { return ctx().main_camera().screen_to_world(ctx().pointer().position); }
    std::vector<Vec3> downs, drags, ups;
};

struct PointRun : crumb::testing::EngineFixture, ::testing::Test {
    // The world comes from the EngineFixture base, which is built before this member. The 60 is
    // frames a second, and the step counts below rest on it.
    HeadlessRunner runner{world, 60};
    Touches* pad = nullptr;
    PointRun() {
        GameObject& o = world.create_object("pad");
        o.transform().set_position({-2, 1, 0});
        o.add<BoxCollider>()->size = {2, 2};  // x -3..-1, y 0..2
        pad = world.add_script<Touches>(o);
        frames(1);
    }
    // The text is parsed in full before anything runs, so a bad line throws with the world
    // untouched.
    int play(const std::string& text) { return runner.run(read(text), "t.txt"); }
};

TEST_F(PointRun, TapAtHitsWhatIsThereAndNothingElse) {
    // The first tap is well clear of the pad; the second is 0.1 inside its left and top edges. One
    // down and one up in all show that the first was not heard.
    ASSERT_EQ(play("tap-at 4 4\ntap-at -2.9 1.9\n"), 0);
    ASSERT_EQ(pad->downs.size(), 1u);
    ASSERT_EQ(pad->ups.size(), 1u);
    EXPECT_NEAR(pad->downs[0].x, -2.9, 1e-3);
    EXPECT_NEAR(pad->downs[0].y, 1.9, 1e-3);
}

TEST_F(PointRun, PressMoveReleaseIsADragOffTheObject) {
    // Both moves are outside the pad, yet it hears them: a drag stays with the object that was
    // pressed. The release gives no point and happens where the last move ended.
    ASSERT_EQ(play("press-at -2 1\nmove-at 6 -4\nmove-at 7 -4.5\nrelease\n"), 0);
    ASSERT_EQ(pad->downs.size(), 1u);
    ASSERT_EQ(pad->drags.size(), 2u);
    EXPECT_NEAR(pad->drags[1].x, 7, 1e-3);
    EXPECT_NEAR(pad->drags[1].y, -4.5, 1e-3);
    ASSERT_EQ(pad->ups.size(), 1u);
    EXPECT_NEAR(pad->ups[0].x, 7, 1e-3);
}

TEST_F(PointRun, DragPathTurnsItsCornersAtAnEvenSpeedOneStepAFrame) {
    // 2 units right, then 2 units up, over 0.5 s: 30 steps of 4/30 of a unit.
    const double from = world.time();
    ASSERT_EQ(play("drag-path -2 1 0 1 0 3\n"), 0);
    ASSERT_EQ(pad->downs.size(), 1u);
    ASSERT_EQ(pad->drags.size(), 30u);
    for (std::size_t i = 1; i < pad->drags.size(); ++i) {
        Vec3 a = pad->drags[i - 1], b = pad->drags[i];
        // Each leg runs along one axis, so the sum of the two differences is the distance
        // travelled. No step straddles the corner, because 15 steps of 4/30 make exactly the first
        // leg of 2 units.
        EXPECT_NEAR(std::fabs(b.x - a.x) + std::fabs(b.y - a.y), 4.0 / 30, 1e-3) << i;
    }
    EXPECT_NEAR(pad->drags[14].x, 0, 1e-3);  // the corner, half way
    EXPECT_NEAR(pad->drags[14].y, 1, 1e-3);
    EXPECT_NEAR(pad->drags.back().x, 0, 1e-3);
    EXPECT_NEAR(pad->drags.back().y, 3, 1e-3);
    ASSERT_EQ(pad->ups.size(), 1u);
    EXPECT_NEAR(world.time() - from, 32.0 / 60, 1e-6);  // press, 30 steps, release
}

TEST_F(PointRun, DragPathSecondsSetTheNumberOfSteps) {
    // Nine numbers: four points and 1 second, hence 60 steps at 60 frames a second. The path is
    // only 1.5 units long, so the time and not the length sets the count.
    ASSERT_EQ(play("drag-path -2 1 -1.5 1 -1.5 1.5 -2 1.5 1\n"), 0);
    EXPECT_EQ(pad->drags.size(), 60u);
    EXPECT_NEAR(pad->drags.back().x, -2, 1e-3);
    EXPECT_NEAR(pad->drags.back().y, 1.5, 1e-3);
}

}  // namespace
