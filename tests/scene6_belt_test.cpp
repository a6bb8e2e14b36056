// The baking belt scene as shipped: the baked pictures hidden as the scene loads,
// the countdown's labels, a long frame ending the bake, the start button once per
// grill, the six grills through the oven with the lights blinking, and the end
// with only "next" left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/game_session.hpp"
#include "backend/headless/headless_backend.hpp"
#include "game/scenes/baking/scene6/scene66.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/toolkit/drag.hpp"

using namespace crumb;

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;

// "Scene6" from the shipped content, played with a finger that taps and drags.
struct BeltScene {
    // The static state is reset before the session exists, so the scene starts from a new run.
    // SceneNumber begins at 7, which makes the 8 expected after "next" a real change.
    BeltScene() {
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 7;
        // The process id keeps test programs running side by side out of each other's preferences.
        // Tests within one process share the path, and the destructor empties it between them.
        dir = fs::temp_directory_path() / ("crumb-belt-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        options.headless = true;
        options.scene = "Scene6";
        // Sound traces are what count() reads: without them the "sound: play" checks would find
        // nothing.
        options.trace = "sound";
        options.prefs = (dir / "prefs.json").string();
        // Redirected before the session is built, so what it prints while starting is caught too.
        was = std::cout.rdbuf(out.rdbuf());
        session = std::make_unique<GameSession>(options, backend);
        // The first scene is opened only if the session came up with status 0. Tests assert
        // `opened` before touching the world.
        opened = session->status() == 0 && session->open_first_scene();
    }
    ~BeltScene() {
        // Order matters: the session closes while its output still goes to the buffer and its
        // folder still exists. Then cout gets its own buffer back, before `out` is destroyed and
        // leaves it pointing at nothing.
        session.reset();
        std::cout.rdbuf(was);
        fs::remove_all(dir);
    }
    World& world() { return session->world(); }
    // Finds only objects that are switched on, so the lights that start switched off must be
    // reached through the script's own fields.
    GameObject& object(const char* name) {
        GameObject* o = world().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Waits, taps and drags in this fixture advance through here, so the hook sees the world after
    // each of those steps and can catch states lasting a single frame.
    void frame(double dt = kFrame) {
        world().step(dt);
        if (after_each_frame) after_each_frame();
    }
    // Measures the world's own clock instead of counting frames. The small margin absorbs rounding
    // in the summed frame times, which could otherwise add one frame too many.
    void seconds(double s) {
        const double until = world().time() + s;
        while (world().time() < until - 1e-6) frame();
    }
    Vec3 centre(const char* name) {
        GameObject& o = object(name);
        Vec3 at = o.transform().position();
        // A collider may lie away from the object's origin, so the finger aims at the middle of
        // the box's outline. Corners (1, 2), (3, 2), (3, 6) and (1, 6) give (2, 4). Without a box
        // the object's position is used.
        if (auto* box = o.get<BoxCollider>()) {
            auto outline = box->world_outline();
            Vec2 lo = outline.front(), hi = outline.front();
            for (Vec2 p : outline) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            at = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
        }
        return at;
    }
    void pointer(Vec3 world_at, bool held, bool pressed, bool released) {
        world().set_pointer(
            {world().main_camera().world_to_screen(world_at), held, pressed, released});
    }
    void tap(const char* name) {
        const Vec3 at = centre(name);
        pointer(at, true, true, false);
        frame();
        pointer(at, false, false, true);
        frame();
        // Clears the release without running a frame, so the next step, whoever asks for it, does
        // not see the finger lifted a second time.
        pointer(at, false, false, false);
    }
    // Presses on the grill and moves it to the target's centre in half a second.
    void drag(const char* name, const char* target) {
        // Both ends are measured before the press, so the path is fixed even if the target moves
        // during the drag.
        const Vec3 from = centre(name), to = centre(target);
        pointer(from, true, true, false);
        frame();
        // Thirty frames of 1/60 make half a second. Starting at i = 1 avoids repeating the press
        // position, i = 15 is halfway, and i = 30 gives t = 1, so the grill is on the target
        // before the release.
        for (int i = 1; i <= 30; ++i) {
            const float t = i / 30.0f;
            pointer({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0}, true, false,
                    false);
            frame();
        }
        pointer(to, false, false, true);
        frame();
        pointer(to, false, false, false);
    }
    std::string label() { return object("timer label").get<UIText>()->text; }
    // Counts over the whole output since the scene was built, not since the last call, so expected
    // numbers are running totals.
    int count(const std::string& needle) const {
        const std::string s = out.str();
        int n = 0;
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }
    bool button_on() { return object("btn").get<SpriteButton>()->enabled(); }

    // One grill from riding in to being carried off, as a child plays it.
    void bake_grill(int k) {
        // The waits follow the scene's own timing and depend on one another: shortening one makes
        // the next drag or tap come before its target is ready. A call must begin where the
        // previous one ended.
        const std::string grill = "gril" + std::to_string(k);
        seconds(2.6);  // rides in, then pulses
        drag(grill.c_str(), "collidebake");
        seconds(0.5);
        tap("btn");
        seconds(9.5);  // the countdown
        seconds(3.2);  // the exit side slides into view
        drag(grill.c_str(), "collidebake1");
        seconds(5.2);  // out, carried off, the background back
    }

    fs::path dir;
    Options options;
    std::ostringstream out;
    std::streambuf* was = nullptr;
    // Declared before the session, which uses it, and therefore destroyed after it.
    HeadlessBackend backend;
    std::unique_ptr<GameSession> session;
    bool opened = false;
    std::function<void()> after_each_frame;
};

const char* const kBaked[] = {"base (0)",  "base1 (0)", "base2 (0)",
                              "base3 (0)", "base4 (0)", "base5 (0)"};

TEST(Scene6Belt, TheBakedPicturesAreHiddenAsTheSceneLoadsBeforeAnyScriptStarts) {
    BeltScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    auto* belt = s.world().find_script<Scene66>();
    ASSERT_NE(belt, nullptr);
    // No frame has run yet, so the fades found below were asked for while the scene was loading
    // and not in the script's start.
    EXPECT_FALSE(belt->started());
    for (const char* baked : kBaked)
        EXPECT_EQ(s.world().tweens().count(s.object(baked)), 1) << baked << ": no fade asked for";
    // The fades exist but have not acted yet; these two frames carry them through to alpha 0.
    s.frame();
    s.frame();
    for (const char* baked : kBaked)
        EXPECT_EQ(s.object(baked).get<SpriteRenderer>()->color.a, 0) << baked;
    EXPECT_EQ(s.object("1 (0)").get<SpriteRenderer>()->color.a, 1);
}

TEST(Scene6Belt, TheCountdownShowsTenThenNineDownToOneAndTenAgain) {
    BeltScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.frame();
    EXPECT_EQ(s.label(), "00 : 10");
    // Calls the button's handler directly, so no grill has to be dragged in for the countdown to
    // run.
    s.world().find_script<Scene66>()->onbtn();
    std::vector<std::string> shown{s.label()};
    for (int i = 0; i < 12 * 60; ++i) {
        s.frame();
        // Records a label only when it differs from the last one, so sixty equal frames give one
        // entry, while a skipped or repeated number would alter the list.
        if (shown.back() != s.label()) shown.push_back(s.label());
    }
    // "00 : 00" is missing on purpose: countdown_label can produce it below one second, but the
    // bake ends and the timer returns to ten before it is shown.
    const std::vector<std::string> expected = {"00 : 10", "00 : 09", "00 : 08", "00 : 07",
                                               "00 : 06", "00 : 05", "00 : 04", "00 : 03",
                                               "00 : 02", "00 : 01", "00 : 10"};
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(GameManager::Instance().itime1);
    EXPECT_EQ(s.count("sound: play timersound"), 1);
}

TEST(Scene6Belt, CountdownLabelsKeepTwoDigits) {
    struct Case {
        float seconds;
        const char* label;
    };
    // Fractions are cut, not rounded: 9.99 reads 09 and 0.5 reads 00. A negative time is held at
    // 00, so an overshooting frame cannot put a minus sign in the label.
    for (Case c : {Case{10, "00 : 10"}, Case{9.99f, "00 : 09"}, Case{1.01f, "00 : 01"},
                   Case{0.5f, "00 : 00"}, Case{-3.2f, "00 : 00"}})
        EXPECT_EQ(Scene66::countdown_label(c.seconds), c.label) << c.seconds;
}

TEST(Scene6Belt, ALongFrameEndsTheBakeInThatFrame) {
    BeltScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.seconds(0.5);
    s.world().find_script<Scene66>()->onbtn();
    GameManager& gm = GameManager::Instance();
    // With 1.5 seconds left, a frame of 2 seconds overshoots the end by half a second. The bake
    // must finish in that frame and return to ten, not carry a negative rest along.
    gm.i_timer1 = 1.5f;
    s.frame(2.0);
    EXPECT_TRUE(gm.itime1);
    EXPECT_EQ(gm.i_timer1, 10);
    EXPECT_EQ(s.label(), "00 : 10");
    EXPECT_FALSE(s.object("sidedoor1").get<SpriteRenderer>()->enabled()) << "exit door opens";
    EXPECT_FALSE(s.object("steam1").get<ParticleSystem>()->is_playing());
    EXPECT_FALSE(s.object("steamsound").get<AudioSource>()->is_playing());
    EXPECT_EQ(s.count("sound: play timersound"), 1);
    s.seconds(1);
    EXPECT_EQ(s.label(), "00 : 10") << "the timer stays stopped";
}

TEST(Scene6Belt, TheStartButtonWorksOncePerGrill) {
    BeltScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    s.seconds(2.6);
    s.tap("btn");
    EXPECT_EQ(s.count("sound: play clicksound"), 0) << "no grill in the oven yet";
    s.drag("gril1", "collidebake");
    s.seconds(0.5);
    EXPECT_TRUE(s.button_on());
    EXPECT_TRUE(s.object("hand").get<SpriteRenderer>()->enabled());
    s.tap("btn");
    EXPECT_FALSE(s.button_on());
    // Two more tries, one straight after the first tap and one a second later. The count of 1
    // below shows that neither started the bake again.
    s.tap("btn");
    s.seconds(1);
    s.tap("btn");
    EXPECT_EQ(s.count("sound: play clicksound"), 1);
    // Together with the second already spent above, this makes the same 9.5 and 3.2 seconds that
    // bake_grill waits.
    s.seconds(8.5 + 3.2);
    s.drag("gril1", "collidebake1");
    s.seconds(5.2 + 2.6);
    EXPECT_FALSE(s.button_on()) << "the next grill is not in yet";
    s.drag("gril2", "collidebake");
    s.seconds(0.5);
    EXPECT_TRUE(s.button_on());
    s.tap("btn");
    EXPECT_EQ(s.count("sound: play clicksound"), 2);
}

TEST(Scene6Belt, SixGrillsBakeThenOnlyNextLeadsOnAndTheFirstLightNeverComesBack) {
    BeltScene s;
    ASSERT_TRUE(s.opened) << s.out.str();
    // Two lights start switched off, where the scene cannot find them by name.
    auto* belt = s.world().find_script<Scene66>();
    ASSERT_TRUE(belt && belt->light1 && belt->light2 && belt->light3);
    GameObject& light1 = *belt->light1;
    GameObject& light2 = *belt->light2;
    GameObject& light3 = *belt->light3;
    bool blinked = false, light1_back = false, both_blinking = false;
    int light2_changes = 0;
    bool light2_was = light2.active_self();
    s.after_each_frame = [&] {
        // The order of these two lines matters: light1 counts as back only after it has been seen
        // off, so its being on before the first blink is not mistaken for a return.
        if (!light1.active_self()) blinked = true;
        if (blinked && light1.active_self()) light1_back = true;
        if (light2.active_self() && light3.active_self()) both_blinking = true;
        if (light2.active_self() != light2_was) ++light2_changes;
        light2_was = light2.active_self();
    };
    for (int k = 1; k <= 6; ++k) {
        s.bake_grill(k);
        EXPECT_EQ(GameManager::Instance().beltctr, k + 1) << "after grill " << k;
    }
    EXPECT_TRUE(blinked);
    EXPECT_FALSE(light1_back);
    EXPECT_FALSE(both_blinking);
    // 6 * 4 is 24, so the lights must swap more than four times per bake on average; a single swap
    // for each grill would not pass.
    EXPECT_GT(light2_changes, 6 * 4) << "light2 and light3 take turns through each bake";
    for (const char* baked : kBaked)
        EXPECT_EQ(s.object(baked).get<SpriteRenderer>()->color.a, 1) << baked << " baked";

    // Only "next" comes in; nothing else moves, and nothing else can be taken or pressed.
    s.seconds(30);
    EXPECT_NEAR(s.object("next").transform().local_position().x, 397, 1e-3);
    // The counter stays at 7 through thirty idle seconds, so no seventh grill is started.
    EXPECT_EQ(GameManager::Instance().beltctr, 7);
    for (int k = 1; k <= 6; ++k) {
        GameObject& grill = s.object(("gril" + std::to_string(k)).c_str());
        // Both are needed to keep a finished grill out of reach: no Drag to carry it and no
        // enabled collider to touch.
        EXPECT_EQ(grill.get<Drag>(), nullptr) << grill.name();
        EXPECT_FALSE(grill.get<BoxCollider>()->enabled()) << grill.name();
        EXPECT_NEAR(grill.transform().local_position().x, 6.93f, 1e-3) << grill.name();
    }
    EXPECT_FALSE(s.object("collidebake").get<BoxCollider>()->enabled());
    EXPECT_FALSE(s.object("collidebake1").get<BoxCollider>()->enabled());
    EXPECT_FALSE(s.button_on());
    EXPECT_FALSE(s.object("timer label").get<UIText>()->enabled());
    EXPECT_NEAR(s.object("bg").transform().local_position().x, 4.38f, 1e-3);

    s.after_each_frame = nullptr;  // the lights go with the scene
    s.object("next").get<UIButton>()->click();
    s.frame();
    EXPECT_EQ(s.world().scene_name(), "LoadingScene");
    EXPECT_EQ(LoadingScene::SceneNumber, 8);
    EXPECT_EQ(s.count("sound: play click4"), 0) << "this exit does not click";
}

}  // namespace
