// The answers to a child's touches that the game adds around its scenes: the idle
// hint over what is live, the wiggle of something resting and the sparkle on
// empty space. None of them may reach a script or change a line of the game.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "shipped_scene.hpp"

namespace {

using crumb::GameObject;
using crumb::Vec2;
using crumb::Vec3;
using crumb::testing::ShippedScene;
namespace fs = std::filesystem;

// The idle hand, when it is showing: the centre of its picture on the screen.
std::optional<Vec2> hand(ShippedScene& s) {
    GameObject* o = s.world().find("hand_idle");
    auto* image = o ? o->get<crumb::UIImage>() : nullptr;
    Vec2 centre, size;
    if (!image || image->color.a < 0.5f || !s.world().ui_rect_on_screen(*o, centre, size))
        return std::nullopt;
    return centre;
}

float distance(Vec2 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where the hand's picture stands when its fingertip touches a point: up and to
// the right of it by about two thirds of its size.
constexpr float kNear = 90;

void tap_at(ShippedScene& s, Vec3 at) {
    s.world().set_pointer({at, true, true, false});
    s.world().step(1.0 / 60);
    s.world().set_pointer({at, false, false, true});
    s.world().step(1.0 / 60);
    s.world().set_pointer({at, false, false, false});
}

// A spot of the ingredients scene's table cloth, where nothing lies.
constexpr Vec3 kEmptyCloth{1000, 120, 0};

TEST(IdleHint, ComesAfterQuietSecondsOverTheLiveButtonAndAnyTouchHidesIt) {
    ShippedScene s("Scene3", "hint");
    ASSERT_TRUE(s.opened);
    s.seconds(4.5);
    EXPECT_FALSE(hand(s)) << "too soon";
    s.seconds(1.2);
    auto at = hand(s);
    ASSERT_TRUE(at) << s.out.str();
    EXPECT_LT(distance(*at, s.screen_point("milk_button")), kNear);
    EXPECT_NE(s.out.str().find("hint: idle hand: tap milk_button"), std::string::npos);

    // A touch anywhere, even on nothing, hides it at once; it comes back only
    // after another quiet spell.
    tap_at(s, kEmptyCloth);
    EXPECT_FALSE(hand(s));
    EXPECT_NE(s.out.str().find("idle hand hidden (touched)"), std::string::npos);
    s.seconds(4.5);
    EXPECT_FALSE(hand(s));
    s.seconds(1);
    EXPECT_TRUE(hand(s));

    // Once the milk button is used it is no longer pointed at.
    s.tap("milk_button");
    s.seconds(1.2);
    s.tap("cap");
    s.seconds(8);
    EXPECT_NE(s.out.str().find("hint: idle hand: carry Milk1 to collider_Add_Ingredients"),
              std::string::npos)
        << s.out.str();
}

TEST(IdleHint, CarriesAThingThatIsDraggedFromWhereItIsToWhereItGoes) {
    ShippedScene s("Scene6", "hint");
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.until([&] { return hand(s).has_value(); }, 8)) << s.out.str();
    ASSERT_NE(s.out.str().find("hint: idle hand: carry gril1 to collidebake"), std::string::npos)
        << s.out.str();
    const Vec3 from = s.screen_point("gril1"), to = s.screen_point("collidebake");
    EXPECT_LT(distance(*hand(s), from), kNear);
    s.seconds(1.9);
    ASSERT_TRUE(hand(s));
    EXPECT_LT(distance(*hand(s), to), kNear);
    // Then it fades, and the tray has not moved.
    s.seconds(1);
    EXPECT_FALSE(hand(s));
    EXPECT_LT(distance(Vec2{from.x, from.y}, s.screen_point("gril1")), 0.5f);
}

TEST(IdleHint, NeverShowsWhileTheScenesOwnHintHandDoes) {
    // The juice scene starts with its hint hands at the fruit and the funnel.
    ShippedScene s("Scene3.1", "hint");
    ASSERT_TRUE(s.opened);
    bool together = false;
    for (int i = 0; i < 12 * 60; ++i) {
        s.world().step(1.0 / 60);
        GameObject* own = s.world().find("indicator1");
        auto* r = own ? own->get<crumb::SpriteRenderer>() : nullptr;
        if (r && r->enabled() && hand(s)) together = true;
    }
    EXPECT_FALSE(together);
    EXPECT_EQ(s.out.str().find("idle hand: "), std::string::npos) << s.out.str();
}

TEST(IdleHint, GivesWayToAHintHandMadeLaterAndComesBackOnceItIsGone) {
    // The scene's own hands are looked for once and again only when objects come
    // or go: one made after the idle hand showed must still hide it.
    ShippedScene s("Scene3", "hint");
    ASSERT_TRUE(s.opened);
    ASSERT_TRUE(s.until([&] { return hand(s).has_value(); }, 8)) << s.out.str();
    GameObject& own = s.world().create_object("indicator_late");
    own.add<crumb::SpriteRenderer>();
    s.world().step(1.0 / 60);
    EXPECT_FALSE(hand(s));
    EXPECT_NE(s.out.str().find("idle hand hidden (the scene's own hint)"), std::string::npos)
        << s.out.str();
    s.seconds(7);
    EXPECT_FALSE(hand(s)) << "the hint hand still shows";
    s.world().destroy(own);
    ASSERT_TRUE(s.until([&] { return hand(s).has_value(); }, 8)) << s.out.str();
}

TEST(TapAnswer, EmptySpaceSparklesAndARestingButtonWigglesBackExactly) {
    ShippedScene s("Scene3", "tap");
    ASSERT_TRUE(s.opened);
    s.seconds(1);
    tap_at(s, kEmptyCloth);
    GameObject* answer = s.world().find("tap_answer");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->get<crumb::ParticleSystem>()->is_playing());
    EXPECT_NE(s.out.str().find("tap: sparkle at "), std::string::npos);

    // The flour button sleeps until the milk is in.
    GameObject& flour = s.object("flour_button");
    const Vec3 before = flour.transform().local_euler_angles();
    s.tap("flour_button");
    EXPECT_NE(s.out.str().find("tap: wiggle flour_button"), std::string::npos) << s.out.str();
    EXPECT_TRUE(answer->get<crumb::AudioSource>()->is_playing());
    s.seconds(0.1);
    EXPECT_NE(flour.transform().local_euler_angles().z, before.z) << "it wiggles";
    s.seconds(0.5);
    EXPECT_EQ(flour.transform().local_euler_angles(), before);
    EXPECT_FALSE(s.collider_on("flour_button"));
}

// --- whole runs of the binary ----------------------------------------------------------

struct Played {
    int status = -1;
    std::string out;
};

Played run(const std::string& args) {
    Played r;
    FILE* p = popen((std::string(CRUMB_BINARY) + " --headless " + args + " 2>&1").c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The game's own lines: everything but the traces of the answers to touches and
// of the sound and sparkle they play.
std::string game_lines(const std::string& out) {
    std::istringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.find("] hint: ") == std::string::npos &&
            line.find("] tap: ") == std::string::npos &&
            line.find(" tap_answer") == std::string::npos &&
            line.find(" soft_boop") == std::string::npos)
            kept += line + "\n";
    return kept;
}

// The shipped content with the answers to touches turned off.
struct ContentWithoutFeedback {
    ContentWithoutFeedback() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(CRUMB_DEFAULT_CONTENT, dir / "content", fs::copy_options::recursive);
        const fs::path settings = dir / "content/settings/settings.json";
        std::ifstream in(settings);
        std::string text, line;
        while (std::getline(in, line))
            if (line.find("\"feedback.") == std::string::npos) text += line + "\n";
        in.close();
        std::ofstream(settings) << text;
    }
    ~ContentWithoutFeedback() { fs::remove_all(dir); }
    fs::path dir = fs::temp_directory_path() / ("crumb-nofeedback-" + std::to_string(::getpid()));
};

std::string prefs(const char* name) {
    const fs::path p = fs::temp_directory_path() /
                       ("crumb-feedback-" + std::to_string(::getpid()) + "-" + name + ".json");
    fs::remove(p);
    return "--prefs '" + p.string() + "'";
}

TEST(FeedbackRuns, TheIdleRunShowsAHintInEveryActingSceneAndChangesNoLineOfTheGame) {
    const std::string script =
        "--script '" CRUMB_DEFAULT_CONTENT "/scenarios/idle_hints.txt' --trace all ";
    Played on = run(script + prefs("idle-on"));
    ContentWithoutFeedback off_content;
    Played off = run(script + prefs("idle-off") + " --content '" +
                     (off_content.dir / "content").string() + "'");
    ASSERT_EQ(on.status, 0) << on.out;
    ASSERT_EQ(off.status, 0) << off.out;
    EXPECT_EQ(game_lines(on.out), game_lines(off.out));
    EXPECT_EQ(off.out.find("] hint: "), std::string::npos);

    // Which scenes showed an idle hint.
    std::set<std::string> hinted;
    std::string scene;
    std::istringstream in(on.out);
    for (std::string line; std::getline(in, line);) {
        if (auto p = line.find("] scene: "); p != std::string::npos) scene = line.substr(p + 9);
        if (line.find("] hint: idle hand: ") != std::string::npos) hinted.insert(scene);
    }
    for (const char* acting :
         {"MainScene11", "SelectionScene", "Scene3", "Scene3.1", "Scene4", "Scene4_1", "Scene5",
          "Scene6", "Scene66", "Scene7", "Scene8", "Scene10"})
        EXPECT_TRUE(hinted.contains(acting)) << acting;
    EXPECT_FALSE(hinted.contains("LoadingScene"));
}

TEST(FeedbackRuns, AChildsMashGetsAnswersWithoutChangingALineOfTheGame) {
    const std::string script = "--script '" CRUMB_DEFAULT_CONTENT
                               "/scenarios/Scene8.txt' --mash 150 --mash-from Scene3 --seed 7 "
                               "--trace all ";
    Played on = run(script + prefs("mash-on"));
    ContentWithoutFeedback off_content;
    Played off = run(script + prefs("mash-off") + " --content '" +
                     (off_content.dir / "content").string() + "'");
    ASSERT_EQ(on.status, 0) << on.out;
    EXPECT_EQ(game_lines(on.out), game_lines(off.out));
    EXPECT_NE(on.out.find("] tap: sparkle at "), std::string::npos);
}

}  // namespace
