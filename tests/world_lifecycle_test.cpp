// The script life cycle, timed calls and removal, through the world's frame loop.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/components.hpp"

using namespace crumb;
using crumb::testing::EngineFixture;

namespace {

// Not owned: it points at the running fixture's vector and is null outside that fixture's
// lifetime. Scripts are made by the world through add_script, with no argument to carry a vector,
// so they reach the journal through this global.
std::vector<std::string>* g_events = nullptr;  // the test's journal

class Journal : public ScriptOf<Journal> {
public:
    static constexpr const char* kClassName = "Journal";
    // Binds the strings that the tests pass to invoke, send_message and start_routine to members.
    // A name left out here, such as "Nope", is unknown to the world and ends in a warning.
    static void describe(ScriptTable<Journal>& t) {
        t.method("Ping", &Journal::Ping);
        t.method("Count", &Journal::Count);
        t.routine("Blink", &Journal::Blink);
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (log_updates) note("update");
    }
    // Turns scene time back into a frame number, taking 60 frames to the second. Adding 0.5 before
    // the cast rounds to nearest, so 30.9999 still gives 31 rather than 30.
    void Ping() { note("ping@" + std::to_string(static_cast<int>(ctx().time() * 60 + 0.5))); }
    void Count(int n) { note("count " + std::to_string(n)); }
    // Each wait of 0.5 s spans 30 frames, so a full run takes 60. Tests that cancel it look for a
    // missing "blink off", the first note after a wait.
    Routine Blink() {
        note("blink on");
        co_await wait(0.5);
        note("blink off");
        co_await wait(0.5);
        note("blink end");
    }
    // The object's name leads each entry, so two journals on one object write identical lines.
    void note(const std::string& what) {
        if (g_events) g_events->push_back(game_object().name() + " " + what);
    }
    // Off by default, so that events.back() shows the last notable event and not the latest
    // update.
    bool log_updates = false;
};

// EngineFixture is the first base and so is destroyed last, after the events vector. Clearing
// g_events in the destructor keeps a script that is torn down with the world from writing into a
// dead vector.
struct LifecycleTest : EngineFixture, ::testing::Test {
    std::vector<std::string> events;
    LifecycleTest() { g_events = &events; }
    ~LifecycleTest() override { g_events = nullptr; }
    Journal& journal(const std::string& name) {
        return *world.add_script<Journal>(world.create_object(name));
    }
};

TEST_F(LifecycleTest, AwakeAtCreationStartBeforeFirstUpdate) {
    Journal& a = journal("a");
    // Early enough although awake has already run inside add_script: updates begin only with the
    // first frame, just after start.
    a.log_updates = true;
    EXPECT_EQ(events, (std::vector<std::string>{"a awake"}));
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"a awake", "a start", "a update", "a update"}));
}

TEST_F(LifecycleTest, DisabledScriptStartsWhenFirstEnabled) {
    Journal& a = journal("a");
    a.set_enabled(false);
    frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"a awake"}));
    a.set_enabled(true);
    frames(1);
    EXPECT_EQ(events.back(), "a start");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    GameObject& o = world.create_object("a");
    // Must come before add_script, which would otherwise wake the script at once.
    o.set_active(false);
    world.add_script<Journal>(o);
    frames(1);
    EXPECT_TRUE(events.empty());
    o.set_active(true);
    // No frame runs in between: awake happens inside set_active itself.
    EXPECT_EQ(events, (std::vector<std::string>{"a awake"}));
}

TEST_F(LifecycleTest, DelayedCallRunsOnceOnItsFrame) {
    Journal& a = journal("a");
    frames(1);
    a.invoke("Ping", 0.5);  // requested at frame 1, due at frame 31
    // Runs to frame 41, ten past the due frame, so a call that repeated or came late would show.
    frames(40);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a ping@31"), 1);
    EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(LifecycleTest, DelayedCallToUnknownMethodIsReportedOnce) {
    Journal& a = journal("a");
    a.invoke("Nope", 0);
    a.invoke("Nope", 0);
    frames(2);
    // The fixture's count() searches the log, while std::count elsewhere searches the journal.
    EXPECT_EQ(count("warning: invoke \"Nope\": no such method on Journal"), 1);
}

TEST_F(LifecycleTest, CallsAndRoutinesDieWithTheirObject) {
    Journal& a = journal("a");
    a.invoke("Ping", 0.2);
    a.start_routine("Blink");
    world.destroy(a.game_object());
    EXPECT_NE(world.find("a"), nullptr);  // removal waits for the end of the frame
    // Outlasts both pending items: the call is due after 12 frames and the routine's first wait
    // ends after 30.
    frames(60);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a blink off"), 0);
    EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(LifecycleTest, RoutineWaitsOnTheSceneClock) {
    Journal& a = journal("a");
    frames(1);
    a.start_routine("Blink");
    EXPECT_EQ(events.back(), "a blink on");  // runs up to its first wait at once
    // Started at frame 1, the wait ends at frame 31. These 29 frames stop at frame 30, one short,
    // and the next one must resume the routine.
    frames(29);
    EXPECT_EQ(events.back(), "a blink on");
    frames(1);
    EXPECT_EQ(events.back(), "a blink off");
    frames(30);
    EXPECT_EQ(events.back(), "a blink end");
}

TEST_F(LifecycleTest, StopRoutineByNameStopsEveryCopy) {
    Journal& a = journal("a");
    a.start_routine("Blink");
    a.start_routine("Blink");
    // Starting a routine that is already running adds a second copy beside the first.
    EXPECT_EQ(world.scheduler().count(a.id(), "Blink"), 2);
    a.stop_routine("Blink");
    frames(70);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a blink off"), 0);
}

TEST_F(LifecycleTest, UnknownRoutineIsAContentError) {
    Journal& a = journal("a");
    a.start_routine("Nothing");
    // Checked without running a frame, since the warning is given during the start_routine call.
    EXPECT_EQ(count("warning: start_routine \"Nothing\": no such routine on Journal"), 1);
}

TEST_F(LifecycleTest, NamedCallsReachEveryScriptWithTheMethod) {
    GameObject& o = world.create_object("o");
    world.add_script<Journal>(o);
    world.add_script<Journal>(o);
    world.send_message(o, "Count", 7);
    world.send_message(o, "Absent");  // silently skipped
    EXPECT_EQ(std::count(events.begin(), events.end(), "o count 7"), 2);
}

TEST(WorldObjects, DestroyTakesChildrenAtEndOfFrame) {
    EngineFixture f;
    GameObject& parent = f.world.create_object("parent");
    GameObject& child = f.world.create_object("child", &parent);
    f.world.create_object("other");
    f.world.destroy(parent);
    // Both references dangle after this frame, so the checks below go by name only.
    f.frames(1);
    EXPECT_EQ(f.world.find("parent"), nullptr);
    EXPECT_EQ(f.world.find("child"), nullptr);
    EXPECT_NE(f.world.find("other"), nullptr);
    (void)child;
}

TEST(WorldObjects, FindSkipsInactiveAndHonoursHierarchy) {
    EngineFixture f;
    GameObject& a = f.world.create_object("twin");
    GameObject& b = f.world.create_object("twin");
    // Among objects of one name, the earliest created that is active wins.
    EXPECT_EQ(f.world.find("twin"), &a);
    a.set_active(false);
    EXPECT_EQ(f.world.find("twin"), &b);
    GameObject& holder = f.world.create_object("holder");
    b.transform().set_parent(&holder);
    // b itself stays active; it is hidden because its parent is not.
    holder.set_active(false);
    EXPECT_EQ(f.world.find("twin"), nullptr);
}

TEST(WorldObjects, TagsAreIndexedInSceneOrder) {
    EngineFixture f;
    GameObject& a = f.world.create_object("a");
    GameObject& b = f.world.create_object("b");
    GameObject& c = f.world.create_object("c");
    // Tagged in the order c, a, b, so the expected a, c can only come from scene order, with the
    // inactive b left out.
    c.set_tag("eggs");
    a.set_tag("eggs");
    b.set_tag("eggs");
    b.set_active(false);
    EXPECT_EQ(f.world.find_with_tag("eggs"), (std::vector<GameObject*>{&a, &c}));
}

TEST(WorldObjects, ReparentingKeepsWorldPlace) {
    EngineFixture f;
    GameObject& parent = f.world.create_object("p");
    parent.transform().set_position({2, 1, 0});
    parent.transform().set_local_scale({2, 2, 1});
    parent.transform().set_local_euler_angles({0, 0, 90});
    GameObject& child = f.world.create_object("c");
    child.transform().set_position({3, 3, 0});
    // With true, the local values are recomputed so that the child stays at (3, 3). Its world
    // scale of 1 under a parent scaled by 2 becomes a local 0.5.
    child.transform().set_parent(&parent, true);
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(child.transform().local_scale().x, 0.5, 1e-4);
    parent.transform().set_position({0, 0, 0});
    // The child lies (1, 2) from its parent in world space, so with the parent at the origin its x
    // is 1.
    EXPECT_NEAR(child.transform().position().x, 1, 1e-4);
}

TEST(WorldObjects, ComponentRemovalWaitsForEndOfFrame) {
    EngineFixture f;
    GameObject& o = f.world.create_object("o");
    auto* box = o.add<BoxCollider>();
    f.world.destroy(*box);
    EXPECT_EQ(o.get<BoxCollider>(), box);
    f.frames(1);
    EXPECT_EQ(o.get<BoxCollider>(), nullptr);
}

TEST(WorldServices, ContentErrorsAreReportedOncePerScene) {
    EngineFixture f;
    for (int i = 0; i < 3; ++i) f.world.content_error("play_sound", "click5", "no active object");
    // Same subject and reason but another operation, so it counts as a separate error.
    f.world.content_error("stop_sound", "click5", "no active object");
    EXPECT_EQ(f.count("warning: play_sound \"click5\": no active object (skipped)"), 1);
    EXPECT_EQ(f.count("stop_sound"), 1);
}

TEST(WorldServices, SeededRandomNumbersRepeat) {
    EngineFixture a, b;
    for (int i = 0; i < 20; ++i) {
        int x = a.world.random_range(0, 7);
        // Draws alternate between two worlds, so they match only if each keeps its own generator
        // with the same seed. The upper bound is excluded: results run from 0 to 6.
        EXPECT_EQ(x, b.world.random_range(0, 7));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 7);
    }
}

TEST(WorldServices, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/crumb", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"-https://x", false},
        {"https:", false},
    };
    for (const Case& c : cases) {
        // A new engine for each address, so the counts start from zero.
        EngineFixture f;
        f.log.enable_traces("url");
        f.world.open_url(c.address);
        EXPECT_EQ(f.count("] url: "), c.opened ? 1 : 0) << c.address;
        EXPECT_EQ(f.count("warning: open_url: refused"), c.opened ? 0 : 1) << c.address;
    }
}

TEST(WorldServices, QuitFlushesTheStore) {
    EngineFixture f;
    f.world.quit();
    EXPECT_TRUE(f.world.quit_requested());
    // The flush happens within quit(), as no frame is run after it.
    EXPECT_EQ(f.store.flushes, 1);
}

TEST(WorldCamera, ScreenAndWorldRoundTrip) {
    EngineFixture f;
    Camera& cam = f.world.main_camera();
    Vec3 centre = cam.world_to_screen({0, 0, 0});
    EXPECT_NEAR(centre.x, 600, 1e-3);
    EXPECT_NEAR(centre.y, 400, 1e-3);
    Vec3 corner = cam.screen_to_world({1200, 800, 0});
    // The view is 1200 by 800 pixels with the world origin at its centre. The corner is 600 pixels
    // across and 400 up from there, at 80 pixels to the unit: 7.5 and 5.
    EXPECT_NEAR(corner.x, 7.5, 1e-4);
    EXPECT_NEAR(corner.y, 5, 1e-4);
}

}  // namespace
