// The parental gate in front of every outbound address: the game's own menu and
// gate template, driven as a player (or the headless runner) drives them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "app/desktop/desktop_loop.hpp"
#include "app/session/game_session.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "backend/headless/headless_backend.hpp"
#include "game/promo/promotions.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/shell/main_scene.hpp"
#include "game/shell/parental_gate.hpp"
#include "render_fixture.hpp"

using namespace crumb;
namespace fs = std::filesystem;

namespace {

// Reads what the scene underneath sees of the input while the gate shows.
class InputProbe : public ScriptOf<InputProbe> {
public:
    static constexpr const char* kClassName = "InputProbe";
    static void describe(ScriptTable<InputProbe>&) {}
    void update() override {
        const PointerState& p = ctx().pointer();
        if (p.pressed || p.held || p.released) ++pointer_frames;
        if (ctx().back_key_held()) ++back_frames;
    }
    int pointer_frames = 0;
    int back_frames = 0;
};

// One run of the game on the main menu, through the same session the binary uses.
class MenuRun {
public:
    explicit MenuRun(bool gate, const fs::path& content = {}) {
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("crumb-gate-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_dir);
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        m_options.headless = true;
        m_options.parental_gate = gate;
        m_options.trace = "url";
        m_options.content = content.string();
        m_options.prefs = (m_dir / "prefs.json").string();
        m_was = std::cout.rdbuf(m_out.rdbuf());
        m_session = std::make_unique<GameSession>(m_options, m_backend);
        m_opened = m_session->status() == 0 && m_session->open_first_scene();
        if (m_opened) m_runner = std::make_unique<HeadlessRunner>(world(), m_options.fps);
    }
    ~MenuRun() {
        m_runner.reset();
        m_session.reset();
        std::cout.rdbuf(m_was);
        fs::remove_all(m_dir);
    }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    bool opened() const { return m_opened; }
    World& world() { return m_session->world(); }
    ParentalGate* gate() { return world().find_script<ParentalGate>(); }

    void play(const std::string& lines) {
        std::istringstream in(lines);
        EXPECT_EQ(m_runner->run(parse_scenario(in, "gate test"), "gate test"), 0) << log();
    }
    std::string log() const { return m_out.str(); }
    int count(const std::string& needle) const {
        int n = 0;
        const std::string s = log();
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }
    std::size_t where(const std::string& needle) const { return log().find(needle); }
    std::string url_line(const std::string& setting) {
        return "] url: " + world().setting(setting) + "\n";
    }
    std::string wrong_button() {
        return "\"gate answer " + std::to_string((gate()->correct_position() + 1) % 4) + "\"";
    }
    std::string right_button() {
        return "\"gate answer " + std::to_string(gate()->correct_position()) + "\"";
    }

private:
    fs::path m_dir;
    Options m_options;
    std::ostringstream m_out;
    std::streambuf* m_was = nullptr;
    HeadlessBackend m_backend;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<HeadlessRunner> m_runner;
    bool m_opened = false;
};

struct Outbound {
    const char* button;
    const char* ask;      // scenario lines that ask for the address
    const char* setting;  // the setting holding it; null: the promotion's own link
};

const Outbound kOutbound[] = {
    {"rate", "tap rateUs\n", "store.rate_us"},
    {"more games", "tap moreGames\n", "store.more_games"},
    {"privacy", "tap privacy\n", "privacy.policy"},
    {"promotion", "tap \"promo picture\"\n", nullptr},
    {"exit pop-up rate", "key back\nframes 1\ntap rate\n", "store.rate_us"},
    {"exit pop-up more games", "key back\nframes 1\ntap \"more games\"\n", "store.more_games"},
};

TEST(ParentalGate, EveryOutboundButtonWaitsForTheRightAnswerAndThenOpensOnce) {
    for (const Outbound& c : kOutbound) {
        MenuRun run(true);
        ASSERT_TRUE(run.opened()) << run.log();
        run.play(std::string("wait 1\n") + c.ask);
        ASSERT_NE(run.gate(), nullptr) << c.button;
        EXPECT_EQ(run.count("info: parental gate shown\n"), 1) << c.button;
        EXPECT_EQ(run.count("] url: "), 0) << c.button;

        std::string key = c.setting ? c.setting : "";
        if (!c.setting) {
            auto* promo = run.world().find_script<CrossPromotions>();
            ASSERT_NE(promo, nullptr);
            key = promo->gameLinks.at(static_cast<std::size_t>(promo->activeNumber));
        }
        run.play("tap " + run.right_button() + "\nwait 1\n");
        const std::string url = run.url_line(key);
        EXPECT_EQ(run.count(url), 1) << c.button << "\n" << run.log();
        EXPECT_EQ(run.count("] url: "), 1) << c.button;
        EXPECT_LT(run.where("info: parental gate shown"), run.where("info: parental gate passed"));
        EXPECT_LT(run.where("info: parental gate passed"), run.where(url)) << c.button;
        EXPECT_EQ(run.world().parental_gate(), nullptr) << c.button;
    }
}

TEST(ParentalGate, WrongAnswerBackKeyAndCloseOpenNothing) {
    struct Case {
        const char* what;
        const char* outcome;
    };
    const Case cases[] = {{"wrong", "parental gate failed"},
                          {"key back\n", "parental gate closed"},
                          {"tap \"gate close\"\n", "parental gate closed"},
                          {"call @ParentalGate answer 7\n", "parental gate failed"}};
    for (const Case& c : cases) {
        MenuRun run(true);
        ASSERT_TRUE(run.opened());
        run.play("wait 1\ntap rateUs\n");
        ASSERT_NE(run.gate(), nullptr);
        std::string answer = c.what;
        if (answer == "wrong") answer = "tap " + run.wrong_button() + "\n";
        run.play(answer + "wait 1\n");
        EXPECT_EQ(run.count(std::string("info: ") + c.outcome + "\n"), 1) << c.what << run.log();
        EXPECT_EQ(run.count("] url: "), 0) << c.what;
        EXPECT_EQ(run.world().parental_gate(), nullptr) << c.what;
        // The back key that closed the gate did not also reach the exit pop-up.
        EXPECT_EQ(run.count("Exit Button Pressed"), 0) << c.what;
        // The button works again, behind a new gate.
        run.play("tap rateUs\n");
        EXPECT_EQ(run.count("info: parental gate shown\n"), 2) << c.what;
    }
}

TEST(ParentalGate, PressesAndKeysUnderThePanelReachNothing) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    auto* probe = run.world().add_script<InputProbe>(run.world().create_object("probe"));
    run.play("wait 1\ntap rateUs\n");
    ASSERT_NE(run.gate(), nullptr);
    const int pointer_before = probe->pointer_frames;
    // World buttons, a lower canvas's button and the edge of the veil.
    run.play("tap moreGames\ntap privacy\ntap \"promo picture\"\ntap rateUs\nwait 0.5\n");
    EXPECT_EQ(probe->pointer_frames, pointer_before);
    EXPECT_EQ(run.count("info: parental gate shown\n"), 1);
    EXPECT_TRUE(run.world().find("promo picture")) << "the promotion took a tap";
    run.play("tap " + run.wrong_button() + "\nwait 1\n");
    EXPECT_EQ(run.count("] url: "), 0) << run.log();
    EXPECT_EQ(probe->back_frames, 0);
    EXPECT_EQ(run.world().scene_name(), "MainScene11");
}

TEST(ParentalGate, GateButtonsAnswerEvenWhenTheSceneTakesNoUiInput) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    run.play("wait 1\ntap rateUs\n");
    for (GameObject* o : run.world().objects())
        if (auto* es = o->get<EventSystem>()) es->set_enabled(false);
    run.play("tap " + run.right_button() + "\n");
    EXPECT_EQ(run.count(run.url_line("store.rate_us")), 1) << run.log();
}

TEST(ParentalGate, TwoRequestsWhileThePanelShowsOpenOnlyTheFirst) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    run.play("wait 1\ntap rateUs\n");
    ASSERT_NE(run.gate(), nullptr);
    // Requests that do not come through the panel's presses, as timers could make.
    run.world().find_script<main_scene>()->moreFun();
    run.play("call privacy clickOnPrivacyPolicy\n");
    EXPECT_EQ(run.count("info: parental gate shown\n"), 1);
    run.play("tap " + run.right_button() + "\nwait 1\n");
    EXPECT_EQ(run.count("] url: "), 1) << run.log();
    EXPECT_EQ(run.count(run.url_line("store.rate_us")), 1);
}

TEST(ParentalGate, ASceneChangeTakesTheGateAndItsAddressAway) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    run.play("wait 1\ntap rateUs\n");
    ASSERT_NE(run.gate(), nullptr);
    ParentalGate* old_gate = run.gate();
    const int correct = old_gate->correct_position();
    run.world().load_scene("LoadingScene");
    run.play("frames 2\n");
    EXPECT_EQ(run.world().parental_gate(), nullptr);
    EXPECT_EQ(run.count("info: parental gate closed\n"), 1);
    run.play("call @ParentalGate answer " + std::to_string(correct) + "\nwait 1\n");
    EXPECT_EQ(run.count("] url: "), 0) << run.log();
}

TEST(ParentalGate, QuestionNamesInWordsANumberShownOnExactlyOneButton) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    std::set<int> positions;
    for (int i = 0; i < 24; ++i) {
        run.play("tap rateUs\n");
        ParentalGate* gate = run.gate();
        ASSERT_NE(gate, nullptr);
        const int asked = gate->number_at(gate->correct_position());
        const std::string word = gate->numberWords.at(static_cast<std::size_t>(asked - 1));
        EXPECT_EQ(gate->question->text, gate->askText + " " + word);
        EXPECT_EQ(gate->question->text.find(std::to_string(asked)), std::string::npos);
        std::set<int> shown;
        for (int b = 0; b < 4; ++b) {
            const std::string label = gate->answerButtons.at(b)->get<UIText>()->text;
            EXPECT_EQ(label, std::to_string(gate->number_at(b)));
            shown.insert(gate->number_at(b));
        }
        EXPECT_EQ(shown.size(), 4u) << "numbers repeat";
        positions.insert(gate->correct_position());
        run.play("key back\nframes 1\n");
    }
    EXPECT_EQ(positions.size(), 4u) << "the right button is not shuffled";
}

TEST(ParentalGate, OffUnlessAskedOrWhenTheSettingSaysFalse) {
    struct Case {
        bool asked;
        const char* setting;
        bool on;
    };
    const Case cases[] = {{true, "", true},     {true, "true", true},   {true, "false", false},
                          {false, "", false},   {false, "true", false}, {false, "false", false},
                          {true, "maybe", true}};
    for (const Case& c : cases) {
        std::ostringstream out;
        StreamLog log(out);
        EXPECT_EQ(parental_gate_wanted(c.asked, c.setting, log), c.on) << c.setting;
        EXPECT_EQ(out.str().find("warning: settings: \"parental_gate\"") != std::string::npos,
                  std::string(c.setting) == "maybe")
            << out.str();
    }

    // A player's window always asks for it; scripted and headless runs only when told.
    EXPECT_TRUE(player_options(Options{}).parental_gate);

    // A build whose settings file turns the gate off opens at once, even when asked.
    const fs::path copy =
        fs::temp_directory_path() / ("crumb-gate-off-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(CRUMB_DEFAULT_CONTENT, copy / "content", fs::copy_options::recursive);
    {
        const fs::path settings = copy / "content/settings/settings.json";
        std::ifstream in(settings);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        text = std::regex_replace(text, std::regex("\"parental_gate\": *\"true\""),
                                  "\"parental_gate\": false");
        ASSERT_NE(text.find("\"parental_gate\": false"), std::string::npos);
        std::ofstream(settings) << text;
    }
    {
        MenuRun run(true, copy / "content");
        ASSERT_TRUE(run.opened()) << run.log();
        run.play("wait 1\ntap rateUs\n");
        EXPECT_EQ(run.gate(), nullptr);
        EXPECT_EQ(run.count("parental gate"), 0);
        EXPECT_EQ(run.count(run.url_line("store.rate_us")), 1) << run.log();
    }
    fs::remove_all(copy);
}

// --- the headless runner's lines, through the binary --------------------------------

std::string run_binary(const std::string& args, const std::string& scenario) {
    const fs::path file =
        fs::temp_directory_path() / ("crumb-gate-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << scenario;
    const std::string prefs =
        (fs::temp_directory_path() / ("crumb-gate-prefs-" + std::to_string(::getpid()))).string();
    std::string cmd = std::string(CRUMB_BINARY) + " --headless --trace url --prefs '" + prefs +
                      "' --script '" + file.string() + "' " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    fs::remove(file);
    fs::remove(prefs);
    return out;
}

TEST(ParentalGateRunner, HeadlessLinesForShownPassedAndFailed) {
    const std::string ask = "wait 1\ntap rateUs\n";
    const std::string prints =
        "print \"gate question\"\nprint \"gate answer 0\"\nprint \"gate answer 1\"\n"
        "print \"gate answer 2\"\nprint \"gate answer 3\"\n";

    const std::string today = run_binary("", ask);
    EXPECT_EQ(today.find("parental gate"), std::string::npos) << today;
    EXPECT_NE(today.find("] url: https://"), std::string::npos) << today;

    // The same seed deals the same numbers: read them, then answer.
    const std::string shown = run_binary("--parental-gate", ask + prints);
    EXPECT_TRUE(
        std::regex_search(shown, std::regex(R"(\n\[\d+\.\d{3}\] info: parental gate shown\n)")))
        << shown;
    std::smatch word;
    ASSERT_TRUE(std::regex_search(shown, word, std::regex("tap the number ([a-z]+)\"")));
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    int asked = 0;
    for (int i = 0; i < 9; ++i)
        if (word[1] == words[i]) asked = i + 1;
    int right = -1;
    for (int b = 0; b < 4; ++b)
        if (shown.find("gate answer " + std::to_string(b) + " active=1") != std::string::npos &&
            std::regex_search(shown, std::regex("gate answer " + std::to_string(b) +
                                                " [^\n]* text=\"" + std::to_string(asked) + "\"")))
            right = b;
    ASSERT_GE(right, 0) << shown;

    const std::string passed = run_binary(
        "--parental-gate", ask + "call @ParentalGate answer " + std::to_string(right) + "\n");
    const auto pass_at = passed.find("info: parental gate passed\n");
    ASSERT_NE(pass_at, std::string::npos) << passed;
    EXPECT_NE(passed.find("] url: https://", pass_at), std::string::npos) << passed;

    const std::string failed =
        run_binary("--parental-gate", ask + "call @ParentalGate answer " +
                                          std::to_string((right + 1) % 4) + "\nwait 1\n");
    EXPECT_NE(failed.find("info: parental gate failed\n"), std::string::npos) << failed;
    EXPECT_EQ(failed.find("] url: "), std::string::npos) << failed;
}

TEST(ParentalGateRunner, TheWindowDrawsThePanelOverTheDimmedScene) {
    crumb::testing::use_offscreen_sdl();
    const fs::path dir =
        fs::temp_directory_path() / ("crumb-gate-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    const std::string out =
        run_binary("--parental-gate --render --size 300x200",
                   "wait 1\nshot " + before + "\ntap rateUs\nshot " + after + "\n");
    crumb::testing::Picture menu(before), gate(after);
    ASSERT_TRUE(menu.loaded() && gate.loaded()) << out;
    // Below the buttons, inside the panel: its warm cream, whatever the menu has there.
    const crumb::testing::Rgb panel = gate.at(150, 162);
    EXPECT_GT(panel.r, 235) << panel;
    EXPECT_GT(panel.g, 220) << panel;
    EXPECT_GT(panel.b, 200) << panel;
    // Outside the panel the menu still shows, darker under the veil.
    for (auto [x, y] : {std::pair{4, 196}, std::pair{296, 100}}) {
        const crumb::testing::Rgb was = menu.at(x, y), now = gate.at(x, y);
        EXPECT_LT(now.r + now.g + now.b + 90, was.r + was.g + was.b) << was << " " << now;
    }
    fs::remove_all(dir);
}

}  // namespace
