// The shell's scripts through the engine: celebrations, the selection screen, the
// exit pop-up, the back key, the lasting music and the promotion links.

#include <gtest/gtest.h>

#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/content/scene_source.hpp"
#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/promo/promotions.hpp"
#include "game/shell/main_scene.hpp"
#include "game/shell/overlays.hpp"
#include "game/shell/selection_main.hpp"
#include "game/toolkit/completion.hpp"

using namespace crumb;

namespace {

// A script that celebrates in whichever form the test asks for.
class Celebrant : public ScriptOf<Celebrant> {
public:
    static constexpr const char* kClassName = "Celebrant";
    // Routines are started by name, so start_routine("particleComplete") depends on this entry.
    static void describe(ScriptTable<Celebrant>& t) {
        t.routine("particleComplete", &Celebrant::particleComplete);
        t.method("next", &Celebrant::next);
    }
    // The form is read when the routine is called, so a test has to set it before starting the
    // celebration.
    Routine particleComplete() { return completion::two_stage(*this, form); }
    void next() { completion::leave(ctx(), 7); }
    completion::TwoStage form;
};

// Kept apart from the test class so that a test can build further rigs in a loop, each with an
// empty log and a clock at zero.
struct ShellRig : crumb::testing::EngineFixture {
    ShellRig() {
        // The game manager and the scene number are shared by the whole process; without these
        // resets one test's choices would leak into the next.
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        log.enable_traces("sound,particle,url");
        for (const char* p : {"CompleteParticle", "Spiral_02.1.2 Fairydust2", "Gud", "GudTemp1"})
            world.create_object(p).add<ParticleSystem>();
        for (const char* s : {"particle", "particle2", "click", "click4"})
            world.create_object(s).add<AudioSource>();
    }
    Celebrant& celebrant(completion::TwoStage form) {
        auto* c = world.add_script<Celebrant>(world.create_object("celebrant"));
        c->form = form;
        return *c;
    }
    // Counts the first stage only; the second stage plays a different particle and is counted by
    // its own name.
    int bursts() { return count("particle: play CompleteParticle"); }
};

struct ShellTest : ShellRig, ::testing::Test {};

TEST_F(ShellTest, TwoStageCelebrationPlaysBothBurstsTwoSecondsApart) {
    celebrant({}).start_routine("particleComplete");
    // No frame has run yet: starting the routine plays the first burst within the call itself.
    EXPECT_EQ(bursts(), 1);
    seconds(1.95);
    EXPECT_EQ(count("particle: play Spiral_02.1.2 Fairydust2"), 0) << text();
    // 1.95 s and 0.06 s make 2.01 s, so the two checks stand on either side of the two second
    // mark.
    seconds(0.06);
    EXPECT_EQ(count("particle: play Spiral_02.1.2 Fairydust2"), 1);
    EXPECT_EQ(count("sound: play particle2"), 1);
    seconds(10);
    EXPECT_EQ(bursts(), 1);
    // An empty scheduler shows that the routine has ended, not merely that it has gone quiet.
    EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(ShellTest, LoopingCelebrationPeriodsByForm) {
    struct Case {
        completion::TwoStage form;
        double period;
    };
    // The second period is the 2 s between the stages plus a second_wait of 10. The first, 5,
    // leaves 3 s after the second stage when no wait is given.
    const Case cases[] = {{{.looping = true}, 5}, {{.looping = true, .second_wait = 10}, 12}};
    for (const Case& c : cases) {
        ShellRig t;
        t.celebrant(c.form).start_routine("particleComplete");
        // Four periods and a little more take in five bursts, as the first comes at zero: 0, 5,
        // 10, 15 and 20 s, or 0, 12, 24, 36 and 48 s.
        t.seconds(c.period * 4 + 0.1);
        EXPECT_EQ(t.bursts(), 5) << c.period;
    }
}

TEST_F(ShellTest, SecondLoopingCopyDoublesTheBursts) {
    Celebrant& c = celebrant({.looping = true});
    c.start_routine("particleComplete");
    seconds(1);
    c.start_routine("particleComplete");
    seconds(20.5);
    // Starting the routine again doesn't replace the running one. By 21.5 s the first has burst at
    // 0, 5, 10, 15 and 20 s and the second at 1, 6, 11, 16 and 21 s.
    EXPECT_EQ(bursts(), 10);
}

TEST_F(ShellTest, ShortFormEndsRightAfterTheSecondBurst) {
    celebrant({.wait_after_second = false}).start_routine("particleComplete");
    seconds(2.05);
    EXPECT_EQ(count("particle: play Spiral_02.1.2 Fairydust2"), 1);
    // Just 0.05 s after the second burst nothing is left waiting, which is what sets this form
    // apart from the default one.
    EXPECT_EQ(world.scheduler().size(), 0u);
}

TEST_F(ShellTest, ShortBurstForms) {
    using completion::Burst;
    struct Case {
        Burst form;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {Burst::Standard, {"particle: play CompleteParticle", "sound: play particle"}},
        {Burst::GudTempThenStandard,
         {"particle: play GudTemp1", "particle: play CompleteParticle", "sound: play particle"}},
        {Burst::GudAndClick, {"particle: play Gud", "sound: play click"}},
        {Burst::GudAndClick4, {"particle: play Gud", "sound: play click4"}},
        {Burst::StandardThenClick,
         {"particle: play CompleteParticle", "sound: play particle", "sound: play click"}},
    };
    for (const Case& c : cases) {
        ShellRig t;
        completion::short_burst(t.world, c.form);
        std::string expected;
        for (auto& l : c.lines) expected += "[0.000] " + l + "\n";
        // The whole log is compared, so the order counts and an extra line fails. Every line is
        // stamped 0.000 because a short burst plays inside the call, before any frame.
        EXPECT_EQ(t.text(), expected);
    }
}

TEST_F(ShellTest, ExitStoresTheNumberOpensLoadingAndClicks) {
    Celebrant& c = celebrant({});
    c.next();
    c.next();  // a second tap before the scene goes runs the exit again
    EXPECT_EQ(LoadingScene::SceneNumber, 7);
    EXPECT_EQ(count("sound: play click4"), 2);
}

TEST_F(ShellTest, TwoChoicesWithinThreeSecondsLeaveWithTheLaterOne) {
    GameObject& screen = world.create_object("selection");
    auto* sel = world.add_script<Selection_main>(screen);
    frames(1);
    sel->buttonClick(3);
    seconds(1);
    sel->buttonClick(7);
    seconds(2.05);
    // 3.05 s have passed since the first choice but only 2.05 s since the second, so the exit seen
    // here comes from the first choice's wait and carries the number chosen later.
    EXPECT_EQ(count("info: selected7"), 1);
    EXPECT_EQ(LoadingScene::SceneNumber, 2);
    EXPECT_EQ(GameManager::Instance().selected_fruit, 7);
    // Three celebration loops: one with the scene, one for each choice.
    EXPECT_EQ(world.scheduler().count(sel->id(), "particleComplete"), 3);
}

// The pointers are borrowed from the world that created the objects; play is null when the pop-up
// was made without menu buttons.
struct PopUp {
    GameObject* bg;
    GameObject* play;
    ExitPopUp* script;
};

PopUp make_popup(World& world, bool with_menu_buttons) {
    GameObject& bg = world.create_object("ExitPopBg");
    bg.add<UIImage>();
    GameObject& holder = world.create_object("popup");
    auto* s = world.add_script<ExitPopUp>(holder);
    // The fields are filled in before the script's first frame, so a caller that wants the pop-up
    // hidden, as at the start of a game, must run one frame after this.
    s->ExitPopBg = &bg;
    s->arrayOfColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},         {1, 1, 0, 1},
                        {1, 0, 1, 1}, {0, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};
    GameObject* play = nullptr;
    if (with_menu_buttons) {
        play = &world.create_object("play");
        s->playOfMainPage = play;
    }
    return {&bg, play, s};
}

// The key is down for exactly one frame. Its release is set without running a frame, so two calls
// in a row give the world no frame with the key up.
void press_back(World& world) {
    world.set_back_key(true);
    world.step(1.0 / 60);
    world.set_back_key(false);
}

TEST_F(ShellTest, BackKeyOpensThePopUpInAColourOfItsArray) {
    PopUp p = make_popup(world, true);
    frames(1);
    EXPECT_FALSE(p.bg->active_self());
    std::set<std::tuple<float, float, float>> seen;
    // Sixty rounds make it very likely that all seven colours turn up: with an even draw, a given
    // one is missed about once in ten thousand runs.
    for (int i = 0; i < 60; ++i) {
        press_back(world);
        ASSERT_TRUE(p.bg->active_self());
        EXPECT_FALSE(p.play->active_self());
        press_back(world);  // held again while open: nothing
        Color c = p.bg->get<UIImage>()->color;
        bool listed = std::find(p.script->arrayOfColors.begin(), p.script->arrayOfColors.end(),
                                c) != p.script->arrayOfColors.end();
        EXPECT_TRUE(listed);
        seen.insert({c.r, c.g, c.b});
        p.script->NoButton();
        // Closing puts the picture back to white, so a colour found after the next opening was set
        // by that opening.
        EXPECT_EQ(p.bg->get<UIImage>()->color, Color::white());
        EXPECT_TRUE(p.play->active_self());
    }
    EXPECT_EQ(seen.size(), 7u);
    // The key goes down 120 times but only 60 presses are logged, as the one made while the pop-up
    // is open does nothing.
    EXPECT_EQ(count("info: Exit Button Pressed"), 60);
}

TEST_F(ShellTest, PopUpWithoutMenuButtonsOpensAndCloses) {
    PopUp p = make_popup(world, false);
    // playOfMainPage stays null here, so both opening and closing have to cope without a button to
    // hide or show.
    frames(1);
    press_back(world);
    EXPECT_TRUE(p.bg->active_self());
    p.script->NoButton();
    EXPECT_FALSE(p.bg->active_self());
}

TEST_F(ShellTest, QuitButtonEndsTheGameWithTheStoreFlushed) {
    PopUp p = make_popup(world, false);
    p.script->YesButton();
    EXPECT_TRUE(world.quit_requested());
    EXPECT_GE(store.flushes, 1);
}

TEST_F(ShellTest, MusicObjectSurvivesSceneChanges) {
    world.add_script<BgSoundScript>(world.create_object("music"));
    frames(1);
    EXPECT_NE(world.find("music"), nullptr);
}

// The constructor runs no frame, so each test steps once itself; the panel starts hidden and the
// first frame is what shows it.
struct PromoRig : crumb::testing::EngineFixture {
    Sprite a{"promo_a", "", 1, 1}, b{"promo_b", "", 1, 1};
    GameObject* panel = nullptr;
    GameObject* canvas = nullptr;
    CrossPromotions* promo = nullptr;
    explicit PromoRig(std::vector<std::string> links, int pictures) {
        log.enable_traces("url");
        canvas = &world.create_object("PromoCanvas");
        auto* cv = canvas->add<Canvas>();
        panel = &world.create_object("panel", canvas);
        panel->add<UIImage>();
        panel->set_active(false);
        promo = world.add_script<CrossPromotions>(world.create_object("promo"));
        promo->promotionObject = panel;
        promo->PromoCanvas = cv;
        promo->gameLinks = std::move(links);
        // At most two pictures are added, whatever the number asked for; the script gets pointers
        // to the rig's own sprites.
        if (pictures > 0) promo->dialogues.push_back(&a);
        if (pictures > 1) promo->dialogues.push_back(&b);
    }
};

TEST(Promotions, OnePictureAlwaysShowsTheFirst) {
    // One run could pick the first picture by luck if the choice were random, so a fresh rig
    // repeats it five times.
    for (int i = 0; i < 5; ++i) {
        PromoRig rig({"promo.a"}, 1);
        rig.frames(1);
        EXPECT_EQ(rig.promo->activeNumber, 0);
        EXPECT_TRUE(rig.panel->active_self());
        EXPECT_EQ(rig.panel->get<UIImage>()->sprite, &rig.a);
    }
}

TEST(Promotions, RefusedAddressStillHidesThePanel) {
    PromoRig rig({"promo.bad"}, 1);
    rig.frames(1);
    // The settings are empty here, so the link names no address at all.
    rig.promo->clickOnLink();
    // The leading bracket ties the match to a trace line; a warning that begins "open_url:
    // refused" also contains "url: ".
    EXPECT_EQ(rig.count("] url: "), 0);
    EXPECT_EQ(rig.count("open_url \"promo.bad\": no address in the settings file"), 1);
    EXPECT_FALSE(rig.panel->active_self());
    EXPECT_FALSE(rig.canvas->active_self());
}

TEST(Promotions, CloseHidesWithoutOpening) {
    PromoRig rig({"promo.a", "promo.b"}, 2);
    rig.frames(1);
    rig.promo->CloseAds();
    EXPECT_FALSE(rig.panel->active_self());
    // The bare word matches traces and warnings alike, so this also rules out an attempt that was
    // refused.
    EXPECT_EQ(rig.count("url"), 0);
}

}  // namespace

namespace {

// Settings only: the addresses the links open.
class SettingsOnly : public crumb::SceneSource {
public:
    std::map<std::string, std::string> values;
    bool has_scene(std::string_view) const override { return false; }
    void build_scene(World&, std::string_view) override {}
    GameObject* build_template(World&, std::string_view, GameObject*) override { return nullptr; }
    std::string setting(std::string_view key) const override {
        // An unknown key gives an empty string, and find leaves the map unchanged where operator[]
        // would add an entry.
        auto it = values.find(std::string(key));
        return it == values.end() ? "" : it->second;
    }
};

TEST(PromotionAddresses, LinksOpenOnlyWebAddressesFromTheSettings) {
    std::ostringstream out;
    StreamLog log{out};
    crumb::testing::MapStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    SettingsOnly settings;
    // One address per button pressed below. The middle one is a file address, so the same run
    // shows a refusal between two links that open.
    settings.values = {{"store.rate_us", "https://play.example/crumb"},
                       {"store.more_games", "file:///home/child/secret"},
                       {"privacy.policy", "https://crumb.example/privacy"}};
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, &settings, ads};
    log.enable_traces("url");
    GameObject& menu = world.create_object("main 1");
    auto* m = world.add_script<main_scene>(menu);
    auto* popup = world.add_script<ExitPopUp>(world.create_object("popup"));
    auto* privacy = world.add_script<PrivacyPolicy>(world.create_object("privacy"));
    m->rateUs();
    popup->moreFunButton();
    privacy->clickOnPrivacyPolicy();
    std::string text = out.str();
    // The line break at the end makes the match cover the whole address, so one with something
    // added to it would fail.
    EXPECT_NE(text.find("] url: https://play.example/crumb\n"), std::string::npos) << text;
    EXPECT_NE(text.find("warning: open_url: refused \"file:///home/child/secret\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("] url: https://crumb.example/privacy\n"), std::string::npos) << text;
}

}  // namespace
