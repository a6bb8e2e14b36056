// Tweens driven through a real World frame by frame: timing, keys, the conflict
// rule, loops, completion calls, fades over hierarchies, pause and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

namespace {

using crumb::EaseType;
using crumb::GameObject;
using crumb::LoopType;
using crumb::TweenArgs;
using crumb::Vec3;

// A World needs a store, and this one remembers nothing: reads return the caller's fallback and
// saves vanish, so no test can depend on an earlier save.
class NullStore : public crumb::KeyValueStore {
public:
    int get_int(std::string_view, int fallback) const override { return fallback; }
    bool has_key(std::string_view) const override { return false; }
    void set_int(std::string_view, int) override {}
    void flush() override {}
};

// Counts completion calls and notes where its object stood at the last one;
// Again chains a new move back and forth; Vanish destroys
// its object.
class Probe : public crumb::ScriptOf<Probe> {
public:
    static constexpr const char* kClassName = "Probe";
    // Completion calls name a method by text, and the names listed here are the ones that can be
    // found; a request for another name, such as "NoSuchMethod" below, calls nothing.
    static void describe(crumb::ScriptTable<Probe>& t) {
        t.method("Done", &Probe::Done);
        t.method("Again", &Probe::Again);
        t.method("Vanish", &Probe::Vanish);
    }
    void Done() {
        ++calls;
        seen_x = transform().position().x;
    }
    void Again() {
        ++calls;
        // The counter is already raised, so the first call heads for x 0, the second for 1, and so
        // on. After an opening move to x 1, each new target thus differs from where the object
        // stands, and the chain goes on without end.
        ctx().tweens().move_to(game_object(),
                               TweenArgs::Hash("x", calls % 2 ? 0 : 1, "time", 0.1, "easetype",
                                               EaseType::easeInOutBounce, "oncomplete", "Again"));
    }
    void Vanish() {
        ++calls;
        ctx().destroy(game_object());
    }
    int calls = 0;
    // Starts at -1, so a test that expects 0 here cannot pass without a call.
    float seen_x = -1;
};

// Makes the same request in every update, as game scripts do.
class Repeater : public crumb::ScriptOf<Repeater> {
public:
    static constexpr const char* kClassName = "Repeater";
    static void describe(crumb::ScriptTable<Repeater>&) {}
    // The arguments are read anew in each update, so a test may fill them in after add_script, as
    // long as it does so before the first frame.
    void update() override { ctx().tweens().move_to(game_object(), args); }
    TweenArgs args;
};

class Tween : public ::testing::Test {
protected:
    // 60 frames make one second. A request made between frames uses up the next frame without
    // moving, so the tests run one frame more than the duration: a 0.5 s tween ends in frame 31.
    static constexpr double kDt = 1.0 / 60;

    GameObject& make(const char* name, Vec3 at = {}) {
        GameObject& o = world.create_object(name);
        o.transform().set_position(at);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    crumb::Tweens& tweens() { return world.tweens(); }
    float x(const GameObject& o) const { return o.transform().position().x; }

    std::ostringstream out;
    crumb::StreamLog log{out};
    NullStore store;
    crumb::HeadlessBackend backend;
    crumb::ScriptRegistry scripts;
    crumb::SimulatedAdNetworks ads;
    // Built from the members above, so it has to come after them: members are constructed in the
    // order of their declaration and destroyed in reverse.
    crumb::World world{log, store, backend, scripts, nullptr, ads};
};

// Signed difference of two angles, in -180..180.
float angle_gap(float a, float b) {
    // remainder rounds to the nearest whole turn: 350 against 10 gives -20 and not 340, and 360
    // against 0 gives 0. Angles that differ by whole turns thus compare as equal.
    return std::remainder(a - b, 360.0f);
}

// --- timing ---------------------------------------------------------------------------

TEST_F(Tween, ARequestMovesNothingInTheFrameItIsMade) {
    GameObject& o = make("Milk1");
    auto* r = world.add_script<Repeater>(o);
    r->args = TweenArgs::Hash("x", 6, "time", 1, "easetype", "linear");
    frames(1);  // the script's first update makes the request
    EXPECT_EQ(x(o), 0.0f);
    EXPECT_EQ(tweens().count(o), 1);
    // One frame at 6 units a second is 6 / 60 = 0.1, so the frame of the request adds nothing to
    // the time.
    frames(1);
    EXPECT_NEAR(x(o), 0.1f, 1e-5f);
}

TEST_F(Tween, SpeedFixesTheDurationFromTheDistanceWhateverTimeSays) {
    struct Case {
        const char* what;
        void (crumb::Tweens::*request)(GameObject&, TweenArgs);
        TweenArgs args;
        int frames;
    };
    // The frame count is the duration times 60, with distance / |speed| as the duration. The 3D
    // move takes 5 / 10 = 0.5 s, or 30 frames, with the sign of the speed ignored; a quarter turn
    // is 90 degrees, so 90 / 180 gives 30 as well; scaling from 1 to 3 is 2 / 4 = 0.5 s. Without
    // speed or time the move lasts one second.
    const Case cases[] = {
        // 2 units at 5 a second.
        {"move", &crumb::Tweens::move_to, TweenArgs::Hash("x", 2, "speed", 5, "time", 10), 24},
        // The distance is the straight line from (0,0,0) to (3,4,0): 5 units.
        {"move 3d", &crumb::Tweens::move_to,
         TweenArgs::Hash("position", Vec3{3, 4, 0}, "speed", -10, "time", 10), 30},
        // Degrees for rotations, scale units for scaling.
        {"rotate", &crumb::Tweens::rotate_to, TweenArgs::Hash("z", 90, "speed", 180), 30},
        {"rotate by", &crumb::Tweens::rotate_by, TweenArgs::Hash("z", 0.25, "speed", 180), 30},
        {"scale", &crumb::Tweens::scale_to, TweenArgs::Hash("x", 3, "speed", 4, "time", 3), 30},
        // Fades and shakes keep their time.
        {"fade", &crumb::Tweens::fade_to, TweenArgs::Hash("a", 0, "speed", 100, "time", 0.5), 30},
        {"shake", &crumb::Tweens::shake_rotation,
         TweenArgs::Hash("z", 5, "speed", 100, "time", 0.25), 15},
        {"no time", &crumb::Tweens::move_to, TweenArgs::Hash("x", 2), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = make(c.what);
        o.add<crumb::SpriteRenderer>();
        (tweens().*c.request)(o, c.args);
        frames(c.frames);  // the request frame plus one short of the end
        // Checked on both sides of the last frame, since a duration that is one frame too short or
        // too long would otherwise pass.
        EXPECT_EQ(tweens().count(o), 1);
        frames(1);
        EXPECT_EQ(tweens().count(o), 0);
    }
}

// The same rule of distance / speed, but the distance of a move is measured in the world even when
// its target is given in the parent's space. Rotations and scales leave the parent out of account.
TEST_F(Tween, SpeedCountsWorldUnitsForMovesInAScaledOrTurnedParent) {
    struct Case {
        const char* what;
        Vec3 parent_scale;
        float parent_turn;
        void (crumb::Tweens::*request)(GameObject&, TweenArgs);
        TweenArgs args;
    };
    // Every case lasts one second.
    const Case cases[] = {
        // 1 unit of the parent is 1.48 in the world.
        {"scaled",
         {1.48f, 1.48f, 1},
         0,
         &crumb::Tweens::move_to,
         TweenArgs::Hash("x", 1, "islocal", true, "speed", 1.48)},
        // The parent's x is stretched to 2 and turned to point up: 2 world units.
        {"turned x",
         {2, 0.5f, 1},
         90,
         &crumb::Tweens::move_to,
         TweenArgs::Hash("x", 1, "islocal", true, "speed", 2)},
        // Its y is squeezed to half: 2 of its units are 1 in the world.
        {"turned y",
         {2, 0.5f, 1},
         90,
         &crumb::Tweens::move_to,
         TweenArgs::Hash("y", 2, "islocal", true, "speed", 1)},
        {"world target",
         {1.48f, 1.48f, 1},
         30,
         &crumb::Tweens::move_to,
         TweenArgs::Hash("x", 1.48, "speed", 1.48)},
        // Degrees are degrees and scale units the object's own, whatever the parent.
        {"rotate",
         {2, 0.5f, 1},
         90,
         &crumb::Tweens::rotate_to,
         TweenArgs::Hash("z", 90, "islocal", true, "speed", 90)},
        {"rotate by",
         {1.48f, 1.48f, 1},
         30,
         &crumb::Tweens::rotate_by,
         TweenArgs::Hash("z", 0.5, "speed", 180)},
        {"scale",
         {1.48f, 1.48f, 1},
         90,
         &crumb::Tweens::scale_to,
         TweenArgs::Hash("x", 2, "speed", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = make("bakingPowder");
        parent.transform().set_local_scale(c.parent_scale);
        // The parent stays at the origin and the child starts there too, so the distance is the
        // target alone, put through the parent's scale: in "turned y", 2 units times 0.5 are 1 in
        // the world and take one second at speed 1.
        parent.transform().set_local_euler_angles({0, 0, c.parent_turn});
        GameObject& o = world.create_object("banking_spoon", &parent);
        (tweens().*c.request)(o, c.args);
        // 60 frames are the one of the request and 59 steps, so the tween is one step short of its
        // second.
        frames(60);
        EXPECT_EQ(tweens().count(o), 1);
        frames(1);
        EXPECT_EQ(tweens().count(o), 0);
    }
}

TEST_F(Tween, ADelayedMoveReadsItsStartWhenTheDelayEnds) {
    GameObject& o = make("Milk1");
    tweens().move_to(o, TweenArgs::Hash("x", 10, "delay", 0.5, "time", 0.5, "easetype", "linear"));
    frames(11);
    EXPECT_EQ(x(o), 0.0f);
    // Comes after 10 of the 30 waiting steps. With a start read at the request, the half-way point
    // below would be 5; with the start read at the end of the delay it is (4 + 10) / 2 = 7.
    o.transform().set_position({4, 0, 0});  // moved by something else while it waits
    frames(20);
    EXPECT_NEAR(x(o), 4, 1e-3f);
    frames(15);
    EXPECT_NEAR(x(o), 7, 1e-3f);
    frames(15);
    EXPECT_EQ(x(o), 10.0f);
    EXPECT_EQ(tweens().count(o), 0);
}

TEST_F(Tween, PauseHoldsRunsAndKeepsTheRemainingDelay) {
    GameObject& waiting = make("Waiting");
    GameObject& running = make("Running");
    tweens().move_to(waiting,
                     TweenArgs::Hash("x", 1, "delay", 1, "time", 0.5, "easetype", "linear"));
    tweens().move_to(running, TweenArgs::Hash("x", 1, "time", 1, "easetype", "linear"));
    frames(31);  // half the delay gone; the other move half way
    tweens().pause(waiting);
    tweens().pause(running);
    // Two seconds, more than the rest of the delay and both runs would need, so a clock that ran
    // on through the pause would show below.
    frames(120);
    EXPECT_EQ(x(waiting), 0.0f);
    EXPECT_NEAR(x(running), 0.5f, 1e-4f);
    EXPECT_EQ(tweens().count(waiting), 1);
    EXPECT_EQ(tweens().count(running), 1);

    tweens().resume(waiting);
    tweens().resume(running);
    frames(30);  // the rest of the delay
    EXPECT_NEAR(x(waiting), 0, 1e-3f);
    EXPECT_EQ(x(running), 1.0f);
    frames(15);
    EXPECT_NEAR(x(waiting), 0.5f, 1e-3f);
}

// --- keys ---------------------------------------------------------------------------------

TEST_F(Tween, MoveTargetsComeFromTheAxesGivenOrTheWholePosition) {
    struct Case {
        const char* what;
        TweenArgs args;
        Vec3 end;
    };
    // Axes left out are filled from where the object stands, (1, 2, 3): y alone gives (1, 5, 3).
    // With no target at all the move goes nowhere but is no error.
    const Case cases[] = {
        {"x", TweenArgs::Hash("x", 4), {4, 2, 3}},
        {"X", TweenArgs::Hash("X", 4), {4, 2, 3}},
        {"y keeps x and z", TweenArgs::Hash("y", 5), {1, 5, 3}},
        {"position wins over x", TweenArgs::Hash("position", Vec3{7, 8, 9}, "x", 0), {7, 8, 9}},
        {"nothing given", TweenArgs::Hash("time", 0.5), {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = make(c.what, {1, 2, 3});
        tweens().move_to(o, c.args);
        frames(61);
        // An exact comparison: the last step must write the target itself, not a curve value close
        // to it.
        EXPECT_EQ(o.transform().position(), c.end);
    }
}

TEST_F(Tween, UpperCaseKeysAndNamesRequestTheSameMove) {
    GameObject& lower = make("Lower");
    GameObject& upper = make("Upper");
    tweens().move_to(lower, TweenArgs::Hash("x", 3, "time", 1, "easetype", EaseType::easeInBack));
    tweens().move_to(upper, TweenArgs::Hash("X", 3, "TIME", 1, "EaseType", "EASEINBACK"));
    for (int i = 0; i < 40; ++i) {
        frames(1);
        ASSERT_EQ(x(lower), x(upper)) << "frame " << i;
    }
}

TEST_F(Tween, AnUnknownCurveNameFallsBackToEaseOutExpo) {
    GameObject& unknown = make("Unknown");
    GameObject& unnamed = make("Unnamed");
    tweens().move_to(unknown, TweenArgs::Hash("x", 1, "time", 1, "easetype", "wobbly"));
    tweens().move_to(unnamed, TweenArgs::Hash("x", 1, "time", 1));
    frames(21);
    // The move runs from 0 to 1, so x is the curve's own value; 21 frames are 20 steps, a third of
    // the second.
    EXPECT_NEAR(x(unknown), crumb::ease(EaseType::easeOutExpo, 20.0f / 60), 1e-5f);
    EXPECT_EQ(x(unknown), x(unnamed));
}

TEST_F(Tween, IsLocalMovesAndTurnsInTheParentsSpace) {
    GameObject& parent = make("Tray", {10, 0, 0});
    // Turned by 90 degrees, the parent's space and the world disagree on both position and angle,
    // so a mix-up of the two shows: a world angle of 45 is 45 - 90 = -45 inside the parent.
    parent.transform().set_local_euler_angles({0, 0, 90});
    GameObject& local = world.create_object("Local", &parent);
    GameObject& global = world.create_object("Global", &parent);
    tweens().move_to(local, TweenArgs::Hash("x", 1, "islocal", true, "time", 0.5));
    tweens().move_to(global, TweenArgs::Hash("x", 1, "time", 0.5));
    tweens().rotate_to(local, TweenArgs::Hash("z", 45, "islocal", true, "time", 0.5));
    tweens().rotate_to(global, TweenArgs::Hash("z", 45, "time", 0.5));
    frames(31);
    EXPECT_EQ(local.transform().local_position().x, 1.0f);
    EXPECT_NEAR(global.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(angle_gap(local.transform().local_euler_angles().z, 45), 0, 1e-3f);
    EXPECT_NEAR(angle_gap(global.transform().euler_angles().z, 45), 0, 1e-3f);
    EXPECT_NEAR(angle_gap(global.transform().local_euler_angles().z, -45), 0, 1e-3f);
}

// --- the conflict rule ----------------------------------------------------------------------

TEST_F(Tween, TheSameRequestEveryFrameIsNotRestarted) {
    GameObject& repeated = make("Repeated");
    GameObject& once = make("Once");
    // The script's request in frame 1 and the one made before it both take their first step in
    // frame 2, so the two objects can be compared exactly. A repeat that restarted the move would
    // leave its object out of step with the other.
    world.add_script<Repeater>(repeated)->args = TweenArgs::Hash("x", 3, "time", 1);
    tweens().move_to(once, TweenArgs::Hash("x", 3, "time", 1));
    for (int i = 0; i < 40; ++i) {
        frames(1);
        ASSERT_EQ(x(repeated), x(once)) << "frame " << i;
        ASSERT_EQ(tweens().count(repeated), 1) << "frame " << i;
    }
}

TEST_F(Tween, ADifferentRequestTakesOverFromWhereTheObjectStands) {
    GameObject& o = make("Milk1");
    tweens().move_to(o, TweenArgs::Hash("x", 10, "time", 1, "easetype", "linear"));
    frames(31);
    tweens().move_to(o, TweenArgs::Hash("x", 0, "time", 1, "easetype", "linear"));
    frames(1);  // the old move makes its last step, then the new one starts there
    const float from = x(o);
    // 31 steps of 10 / 60 are 5.167: the old move is not cut off at the request but in the
    // following frame.
    EXPECT_NEAR(from, 10 * 31.0f / 60, 1e-3f);
    EXPECT_EQ(tweens().count(o), 1);
    frames(30);
    // From 5.167 the new move has come to 2.583 after half its second.
    EXPECT_NEAR(x(o), from / 2, 1e-3f);
    frames(30);
    EXPECT_EQ(x(o), 0.0f);
}

TEST_F(Tween, OtherKindsAndMethodsRunAlongside) {
    GameObject& o = make("Bowl");
    tweens().move_to(o, TweenArgs::Hash("x", 2, "time", 0.5));
    tweens().move_to(o, TweenArgs::Hash("x", 2, "time", 0.5));  // identical: dropped
    tweens().scale_to(o, TweenArgs::Hash("x", 3, "y", 3, "time", 0.5));
    tweens().rotate_to(o, TweenArgs::Hash("z", 90, "time", 0.5));
    tweens().rotate_by(o, TweenArgs::Hash("x", 1, "time", 0.5));
    // A request is counted at once, the duplicate included; whether it is dropped or takes over is
    // settled in the next frame.
    EXPECT_EQ(tweens().count(o), 5);
    frames(1);
    EXPECT_EQ(tweens().count(o), 4);
    frames(30);
    EXPECT_EQ(tweens().count(o), 0);
    EXPECT_EQ(o.transform().position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(o.transform().local_scale(), (Vec3{3, 3, 1}));
    // Both rotations write the whole rotation: they do not add up, the one that
    // steps last in a frame (the later request) has the last word.
    EXPECT_EQ(o.transform().local_euler_angles(), (Vec3{360, 0, 0}));
}

TEST_F(Tween, EachStepWritesTheWholeValueHoldingTheAxesLeftOutAtTheirStart) {
    struct Case {
        const char* what;
        void (crumb::Tweens::*request)(GameObject&, TweenArgs);
        TweenArgs args;
        Vec3 (*read)(const GameObject&);
        void (*nudge)(GameObject&);  // something else changes an axis the tween leaves out
        Vec3 end;
    };
    auto position = [](const GameObject& o) { return o.transform().position(); };
    auto scale = [](const GameObject& o) { return o.transform().local_scale(); };
    auto angles = [](const GameObject& o) { return o.transform().local_euler_angles(); };
    auto move_x = [](GameObject& o) { o.transform().set_position({5, 2, 0}); };
    auto scale_y = [](GameObject& o) { o.transform().set_local_scale({2, 7, 1}); };
    auto turn_x = [](GameObject& o) { o.transform().set_local_euler_angles({40, 0, 10}); };
    // Each nudge changes an axis that the request leaves out, and the expected end holds that axis
    // at its start value: "move y" starts at (1, 2, 0), is pushed to x 5, and still ends at (1, 4,
    // 0).
    const Case cases[] = {
        {"move y",
         &crumb::Tweens::move_to,
         TweenArgs::Hash("y", 4, "time", 0.5),
         position,
         move_x,
         {1, 4, 0}},
        {"scale x",
         &crumb::Tweens::scale_to,
         TweenArgs::Hash("x", 3, "time", 0.5),
         scale,
         scale_y,
         {3, 1, 1}},
        {"rotate to z",
         &crumb::Tweens::rotate_to,
         TweenArgs::Hash("z", 90, "time", 0.5),
         angles,
         turn_x,
         {0, 0, 90}},
        {"rotate by z",
         &crumb::Tweens::rotate_by,
         TweenArgs::Hash("z", 0.5, "time", 0.5),
         angles,
         turn_x,
         {0, 0, 180}},
        {"shake z",
         &crumb::Tweens::shake_rotation,
         TweenArgs::Hash("z", 10, "time", 0.5),
         angles,
         turn_x,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = make(c.what, {1, 2, 0});
        (tweens().*c.request)(o, c.args);
        frames(10);
        c.nudge(o);
        frames(31);
        EXPECT_EQ(tweens().count(o), 0);
        EXPECT_NEAR(c.read(o).x, c.end.x, 1e-4f);
        EXPECT_NEAR(c.read(o).y, c.end.y, 1e-4f);
        EXPECT_NEAR(c.read(o).z, c.end.z, 1e-4f);
    }
}

// A delayed request does not stop the one under way at once, so two tweens stand side by side for
// 30 frames and the old one keeps moving.
TEST_F(Tween, ADelayedRequestOnlyTakesOverWhenItsDelayEnds) {
    GameObject& o = make("Milk1");
    tweens().move_to(o, TweenArgs::Hash("x", 10, "time", 1, "easetype", "linear"));
    tweens().move_to(o, TweenArgs::Hash("x", -5, "delay", 0.5, "time", 0.5, "easetype", "linear"));
    frames(30);
    // 30 frames are 29 steps: 290 / 60 = 4.83, so the first move is undisturbed by the request
    // that waits.
    EXPECT_NEAR(x(o), 10 * 29.0f / 60, 1e-3f);
    EXPECT_EQ(tweens().count(o), 2);
    frames(1);  // the wait ends: the first move stops, the second starts
    EXPECT_EQ(tweens().count(o), 1);
    const float from = x(o);
    frames(15);
    EXPECT_NEAR(x(o), (from - 5) / 2, 1e-3f);
}

// --- ends, loops and completion calls ----------------------------------------------------------

TEST_F(Tween, PingPongNeverEndsAndCallsOnlyWhenAsked) {
    GameObject& silent = make("Silent");
    GameObject& calling = make("Calling");
    auto* silent_probe = world.add_script<Probe>(silent);
    auto* calling_probe = world.add_script<Probe>(calling);
    const auto args =
        TweenArgs::Hash("x", 1, "time", 0.25, "easetype", "linear", "looptype", LoopType::pingPong);
    tweens().move_to(silent, args);
    tweens().move_to(calling, TweenArgs(args).set("oncomplete", "Done"));
    // A run is 15 frames: x is 1 after frame 16 and back at 0 after frame 31, and frame 61 ends
    // the fourth run, which gives four calls.
    frames(16);
    EXPECT_NEAR(x(silent), 1, 1e-4f);
    frames(15);
    EXPECT_NEAR(x(silent), 0, 1e-4f);
    frames(30);  // four runs in all
    EXPECT_EQ(calling_probe->calls, 4);
    EXPECT_EQ(calling_probe->seen_x, 0.0f);  // each call sees the exact end of its run
    frames(600);
    EXPECT_EQ(silent_probe->calls, 0);
    EXPECT_EQ(tweens().count(silent), 1);
    EXPECT_EQ(tweens().count(calling), 1);
}

TEST_F(Tween, ALoopCarriesTheTimePastTheEndIntoItsNextRun) {
    GameObject& o = make("Spinner");
    auto* probe = world.add_script<Probe>(o);
    // Runs of 0.04 s against frames of 1/60 s: the third frame ends a run 0.01 s late.
    tweens().move_to(o, TweenArgs::Hash("x", 1, "time", 0.04, "easetype", "linear", "looptype",
                                        "loop", "oncomplete", "Done"));
    frames(4);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->seen_x, 0.0f);  // the call comes once it is back at the start
    EXPECT_NEAR(x(o), 0.25f, 1e-4f);
    // If a run began afresh in the frame that ended the last one, it would take three frames of
    // 1/60 s; the 12 steps so far would then hold 12 / 3 = 4 runs instead of 0.2 / 0.04 = 5.
    frames(9);  // 0.2 s in all: five whole runs, not four
    EXPECT_EQ(probe->calls, 5);
    EXPECT_NEAR(x(o), 0, 1e-4f);
}

TEST_F(Tween, CompletionGoesToTheTargetObjectOrTheTweenedOne) {
    GameObject& mover = make("Mover");
    GameObject& listener = make("Listener");
    GameObject& plain = make("Plain");
    auto* mover_probe = world.add_script<Probe>(mover);
    auto* listener_probe = world.add_script<Probe>(listener);
    auto* plain_probe = world.add_script<Probe>(plain);
    // Two tweens on one object that report apart: the move names the listener, while the scale
    // names no target and so calls its own object's script.
    tweens().move_to(mover, TweenArgs::Hash("x", 1, "time", 0.1, "oncomplete", "Done",
                                            "oncompletetarget", &listener));
    tweens().scale_to(mover, TweenArgs::Hash("x", 2, "time", 0.1, "oncomplete", "Done"));
    tweens().move_to(plain, TweenArgs::Hash("x", 1, "time", 0.1, "oncomplete", "NoSuchMethod"));
    frames(7);
    EXPECT_EQ(listener_probe->calls, 1);
    EXPECT_EQ(mover_probe->calls, 1);
    EXPECT_EQ(x(plain), 1.0f);  // a method its scripts lack is no error
    EXPECT_EQ(plain_probe->calls, 0);
}

TEST_F(Tween, CompletionCallsMayChainNewTweensWithoutLosingAFrame) {
    GameObject& o = make("Whisk");
    auto* probe = world.add_script<Probe>(o);
    tweens().move_to(o, TweenArgs::Hash("x", 1, "time", 0.1, "easetype", EaseType::easeInOutBounce,
                                        "oncomplete", "Again"));
    // The frame that ends a run is also the request frame of the next, so no frame is lost: the
    // calls come in frames 7, 13, 19 and so on up to 61.
    frames(61);  // ten runs of six frames, each new one asked for by the last
    EXPECT_EQ(probe->calls, 10);
    EXPECT_EQ(tweens().count(o), 1);
}

TEST_F(Tween, CompletionCallsMayDestroyObjectsStillBeingTweened) {
    GameObject& trigger = make("Trigger");
    GameObject& doomed = make("Doomed");
    world.add_script<Probe>(doomed);
    // The trigger's call destroys the other object, whose own tweens come later
    // in the same frame; they must leave it alone and go.
    tweens().move_to(trigger, TweenArgs::Hash("x", 1, "time", 0.1, "oncomplete", "Vanish",
                                              "oncompletetarget", &doomed));
    tweens().move_to(doomed, TweenArgs::Hash("x", 5, "time", 1));
    tweens().fade_to(doomed, TweenArgs::Hash("a", 0, "time", 1, "oncomplete", "Vanish"));
    // The trigger ends in frame 7, and its call destroys the other object while that frame is
    // still working through the tweens.
    frames(7);
    EXPECT_EQ(world.find_any("Doomed"), nullptr);
    EXPECT_EQ(world.tween_runner().size(), 0u);
    frames(5);
}

TEST_F(Tween, ADestroyedObjectTakesItsTweensWithIt) {
    GameObject& o = make("Crumb");
    GameObject& other = make("Other");
    tweens().move_to(o, TweenArgs::Hash("x", 1));
    tweens().scale_to(o, TweenArgs::Hash("x", 2, "delay", 1));
    tweens().move_to(other, TweenArgs::Hash("x", 1));
    frames(2);
    world.destroy(o);
    frames(1);
    EXPECT_EQ(world.tween_runner().size(), 1u);
    EXPECT_EQ(tweens().count(other), 1);
}

// --- rotations, fades, shakes
// ---------------------------------------------------------------------

TEST_F(Tween, RotateToTakesTheShorterWayRound) {
    struct Case {
        float start, target, half_way;
    };
    // 350 to 10 goes up by 20 through 0 and not down by 340. 750 is two turns and 30 degrees, so
    // from 0 the object turns by 30 and passes 15 half way.
    const Case cases[] = {
        {350, 10, 0}, {10, 350, 0}, {0, 90, 45}, {270, 0, 315}, {0, 720 + 30, 15}, {-30, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.target);
        GameObject& o = make("Cup");
        o.transform().set_euler_angles({0, 0, c.start});
        tweens().rotate_to(o, TweenArgs::Hash("z", c.target, "time", 1, "easetype", "linear"));
        frames(31);
        EXPECT_NEAR(angle_gap(o.transform().euler_angles().z, c.half_way), 0, 1e-3f);
        frames(30);
        EXPECT_NEAR(angle_gap(o.transform().euler_angles().z, c.target), 0, 1e-3f);
    }
}

TEST_F(Tween, RotateByTurnsWholeTurnsFromWhereItStarts) {
    struct Case {
        float start, turns, half_way, end;
    };
    // These are turns, not degrees: from 30, half a turn adds 180, which gives 120 half way and
    // 210 at the end. A whole turn must not be reduced to none, as the shorter way round would do.
    const Case cases[] = {{0, 1, 180, 360}, {30, 0.5f, 120, 210}, {0, -1, -180, -360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        GameObject& o = make("Spoon");
        o.transform().set_euler_angles({0, 0, c.start});
        tweens().rotate_by(o, TweenArgs::Hash("z", c.turns, "time", 1, "easetype", "linear"));
        frames(31);
        // Compared as plain numbers and not through angle_gap, which would take 360 for 0 and hide
        // a turn that was not made.
        EXPECT_NEAR(o.transform().euler_angles().z, c.half_way, 1e-3f);
        frames(30);
        EXPECT_EQ(o.transform().euler_angles().z, c.end);
    }
}

TEST_F(Tween, AFadeReachesEveryDescendantEachFromItsOwnAlpha) {
    GameObject& parent = make("Plate");
    GameObject& child = world.create_object("Label", &parent);
    GameObject& grandchild = world.create_object("Crumbs", &child);
    auto* plate = parent.add<crumb::SpriteRenderer>();
    auto* image = child.add<crumb::UIImage>();
    auto* text = child.add<crumb::UIText>();
    auto* crumbs = grandchild.add<crumb::SpriteRenderer>();
    // Starts at half so that the shares differ: half way to 0 it is at 0.25 while the others are
    // at 0.5.
    text->color.a = 0.5f;
    auto* parent_probe = world.add_script<Probe>(parent);
    auto* child_probe = world.add_script<Probe>(child);

    tweens().fade_to(parent, TweenArgs::Hash("a", 0, "time", 0.5, "oncomplete", "Done"));
    EXPECT_EQ(tweens().count(parent), 1);
    // The child has an image and a text but counts one tween, so a share belongs to an object and
    // not to a single colour.
    EXPECT_EQ(tweens().count(child), 1);
    EXPECT_EQ(tweens().count(grandchild), 1);
    frames(16);  // half way, and fades are linear unless told otherwise
    EXPECT_NEAR(plate->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(text->color.a, 0.25f, 1e-4f);
    EXPECT_NEAR(crumbs->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(plate->color.r, 1.0f);  // only the alpha changes

    // A different fade of the child replaces the shares of the parent's fade on
    // the child and on everything below it, and only there.
    tweens().fade_to(child, TweenArgs::Hash("a", 1, "time", 0.25));
    EXPECT_EQ(tweens().count(grandchild), 2);
    frames(1);
    EXPECT_EQ(tweens().count(grandchild), 1);
    EXPECT_EQ(tweens().count(parent), 1);
    // 32 frames in all end the parent's half second, and 16 since the second request end the
    // child's quarter.
    frames(15);
    EXPECT_EQ(plate->color.a, 0.0f);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_EQ(crumbs->color.a, 1.0f);
    // Completion is reported once, by the fade that was asked for.
    EXPECT_EQ(parent_probe->calls, 1);
    // The child has a Done of its own, so a completion call passed on along with its share would
    // be counted here.
    EXPECT_EQ(child_probe->calls, 0);
}

TEST_F(Tween, AShakeDiesAwayAndEndsAtItsStartRotation) {
    GameObject& o = make("Bell");
    o.transform().set_euler_angles({0, 0, 30});
    tweens().shake_rotation(o, TweenArgs::Hash("z", 10, "time", 0.5));
    frames(1);
    float widest = 0;
    for (int i = 1; i < 30; ++i) {
        frames(1);
        float swing = std::fabs(angle_gap(o.transform().euler_angles().z, 30));
        // The limit falls in a straight line from 10 to 0: after 15 of the 30 steps the swing may
        // be 5 degrees at most. The extra 1e-3 allows for rounding.
        ASSERT_LE(swing, 10 * (1 - i / 30.0f) + 1e-3f) << "frame " << i;
        EXPECT_EQ(o.transform().euler_angles().x, 0.0f);  // no amplitude, no turn
        widest = std::max(widest, swing);
    }
    EXPECT_GT(widest, 2.0f);
    frames(1);
    EXPECT_EQ(o.transform().euler_angles().z, 30.0f);
    EXPECT_EQ(tweens().count(o), 0);
}

TEST_F(Tween, APingPongShakeSwellsOnItsWayBack) {
    GameObject& o = make("Bell");
    tweens().shake_rotation(o, TweenArgs::Hash("z", 10, "time", 0.5, "looptype", "pingpong"));
    // One whole run, ending at rest. What follows is the way back, on which the limit grows from 0
    // to 10.
    frames(31);
    EXPECT_NEAR(o.transform().euler_angles().z, 0, 1e-3f);
    float early = 0, late = 0;
    for (int i = 1; i < 30; ++i) {
        frames(1);
        float swing = std::fabs(angle_gap(o.transform().euler_angles().z, 0));
        ASSERT_LE(swing, 10 * (i / 30.0f) + 1e-3f) << "frame " << i;
        float& part = i < 10 ? early : late;
        part = std::max(part, swing);
    }
    EXPECT_GT(late, early);
}

// --- trace -------------------------------------------------------------------------------------

TEST_F(Tween, StartsAndEndsAreTracedOneLineEach) {
    log.enable_traces("tween");
    GameObject& milk = make("Milk1");
    GameObject& egg = make("Egg");
    tweens().move_to(milk, TweenArgs::Hash("x", 3, "time", 1));
    tweens().rotate_by(egg, TweenArgs::Hash("z", 1, "delay", 0.5, "looptype", "loop"));
    frames(1);
    EXPECT_NE(out.str().find("tween: move_to Milk1 x=3.000 time=1.000\n"), std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("rotate_by"), std::string::npos) << "traced before its delay ended";
    // Over three seconds, enough for the delay, for the end of the move and for more than one
    // round of the loop. The loop does not end, so no done line may appear for it.
    frames(200);
    EXPECT_NE(out.str().find("tween: done move_to Milk1\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("tween: rotate_by Egg z=1.000 delay=0.500 looptype=loop\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("done rotate_by"), std::string::npos);
}

// --- load ------------------------------------------------------------------------------------

TEST_F(Tween, FiveHundredRestartingTweensStaySteady) {
    std::vector<Probe*> probes;
    for (int i = 0; i < 500; ++i) {
        GameObject& o = make("Sprinkle", {static_cast<float>(i), 0, 0});
        probes.push_back(world.add_script<Probe>(o));
        tweens().move_to(o, TweenArgs::Hash("y", 1, "time", 0.1, "easetype",
                                            EaseType::easeInOutBounce, "oncomplete", "Again"));
    }
    frames(61);
    // 500 objects with one tween each: the finished moves must have been removed, or with ten
    // completed runs and one new move per object there would be 5,500 by now.
    EXPECT_EQ(world.tween_runner().size(), 500u);
    for (Probe* p : probes) ASSERT_EQ(p->calls, 10);
}

}  // namespace
