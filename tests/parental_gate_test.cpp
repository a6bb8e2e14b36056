// The parental gate in front of every outbound address: the game's own menu and
// gate template, driven as a player (or the headless runner) drives them.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "app/desktop/desktop_loop.hpp"
#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "app/session/game_session.hpp"
#include "backend/headless/headless_backend.hpp"
#include "backend/sdl/sdl_backend.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/promo/promotions.hpp"
#include "game/shell/gate_words.hpp"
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
    // Adds one per frame in which the pointer or the back key shows any activity, so a single tap
    // counts at least once. It reads the input through its script context, as the scene's scripts
    // do; tests compare the counts before and after an action.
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
    // Starts a whole game for one test: shared state is cleared, output is caught, the session is
    // built and the first scene opened. A test must check opened() before it plays lines. A
    // backend passed in stays the caller's and must outlive this object.
    explicit MenuRun(bool gate, const fs::path& content = {}, const std::string& lang = {},
                     Backend* backend = nullptr) {
        // The process id keeps test programs running side by side apart; the counter does the same
        // for the runs within one program.
        static int counter = 0;
        m_dir = fs::temp_directory_path() /
                ("crumb-gate-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_dir);
        // These two are static and survive the previous run, which may have ended in another scene
        // or with a count under way.
        GameManager::reset_for_new_run();
        LoadingScene::SceneNumber = 0;
        m_options.headless = true;
        m_options.parental_gate = gate;
        // The tests count the "] url: " lines of this trace to learn what was opened.
        m_options.trace = "url,ads";
        m_options.content = content.string();
        m_options.lang = lang;
        // Saved values go into this run's own folder, so runs do not see each other's and the
        // player's file is not touched.
        m_options.prefs = (m_dir / "prefs.json").string();
        // Done before the session exists, so its first lines are caught as well. The old buffer is
        // kept for the destructor.
        m_was = std::cout.rdbuf(m_out.rdbuf());
        m_session = std::make_unique<GameSession>(m_options, backend ? *backend : m_backend);
        // A session that failed to start is not asked to open a scene, and the runner is made just
        // for a scene that did open, because it drives that session's world.
        m_opened = m_session->status() == 0 && m_session->open_first_scene();
        if (m_opened) m_runner = std::make_unique<HeadlessRunner>(world(), m_options.fps);
    }
    ~MenuRun() {
        // The runner works on the session's world and goes first. Output is given back after the
        // session has ended, so its last lines are still caught, and before m_out is destroyed,
        // since std::cout must not be left writing into a dead buffer.
        m_runner.reset();
        m_session.reset();
        std::cout.rdbuf(m_was);
        fs::remove_all(m_dir);
    }
    // The destructor restores std::cout and deletes the folder, which may happen once per run.
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    bool opened() const { return m_opened; }
    World& world() { return m_session->world(); }
    GameSession& session() { return *m_session; }
    // Looked up anew on each call and null when no gate is there. A pointer kept from before the
    // gate closed must not be used.
    ParentalGate* gate() { return world().find_script<ParentalGate>(); }

    // Runs the lines on the same world as earlier calls, so a test can play a part, look at the
    // state and go on from there. A scenario that fails is reported together with the whole log.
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
    // Place of the first match. Text that is missing gives npos, which is larger than any real
    // place.
    std::size_t where(const std::string& needle) const { return log().find(needle); }
    std::string url_line(const std::string& setting) {
        // The line break at the end makes this match the whole address, not one that merely begins
        // with it.
        return "] url: " + world().setting(setting) + "\n";
    }
    // Taps on the keys of the digits asked for, from the one due next; `count` of them.
    std::string right_keys(int count = ParentalGate::kSequenceLength) {
        // Starts at the number due next, so the answer can be given in parts. For the sequence 4,
        // 7, 1, 9, right_keys(3) names 4, 7 and 1; once those are played, right_keys(1) names 9.
        // Nothing is tapped here: the lines still have to go through play().
        std::string lines;
        const auto& asked = gate()->sequence();
        for (int i = gate()->tapped(); i < gate()->tapped() + count; ++i)
            lines +=
                "tap \"gate key " + std::to_string(asked.at(static_cast<std::size_t>(i))) + "\"\n";
        return lines;
    }
    // A tap on a key that is not the one due next.
    std::string wrong_key() {
        const int due = gate()->sequence().at(static_cast<std::size_t>(gate()->tapped()));
        // Stays within 1 to 9 and never equals the number due: 4 gives 5, and 9 wraps round to 1.
        return "tap \"gate key " + std::to_string(due % 9 + 1) + "\"\n";
    }

private:
    fs::path m_dir;
    Options m_options;
    std::ostringstream m_out;
    std::streambuf* m_was = nullptr;
    // Declared before the session, so it is destroyed after it. It stands idle when the caller
    // brings a backend.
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

// The pop-up's buttons need the back key and a frame first, to bring the pop-up onto the screen.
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
        // A new game for each button, so the log holds the lines of one request.
        MenuRun run(true);
        ASSERT_TRUE(run.opened()) << run.log();
        run.play(std::string("wait 1\n") + c.ask);
        ASSERT_NE(run.gate(), nullptr) << c.button;
        EXPECT_EQ(run.count("info: parental gate shown\n"), 1) << c.button;
        EXPECT_EQ(run.count("] url: "), 0) << c.button;

        // A null setting cannot be made into a string, so it becomes empty and is filled in below.
        std::string key = c.setting ? c.setting : "";
        if (!c.setting) {
            auto* promo = run.world().find_script<CrossPromotions>();
            ASSERT_NE(promo, nullptr);
            // The links are names of settings, not addresses, and go through url_line() like the
            // rest. The active one is read while the gate still shows, before the answer lets the
            // game go on.
            key = promo->gameLinks.at(static_cast<std::size_t>(promo->activeNumber));
        }
        // Nothing opens before the last of the numbers.
        run.play(run.right_keys(ParentalGate::kSequenceLength - 1));
        EXPECT_EQ(run.count("] url: "), 0) << c.button;
        ASSERT_NE(run.gate(), nullptr) << c.button;
        // The second of waiting gives a repeated opening time to show up in the log.
        run.play(run.right_keys(1) + "wait 1\n");
        const std::string url = run.url_line(key);
        EXPECT_EQ(run.count(url), 1) << c.button << "\n" << run.log();
        // The check before counts this address, while this one counts all of them, so an extra
        // opening of some other page would fail here.
        EXPECT_EQ(run.count("] url: "), 1) << c.button;
        // The order in the log is the proof: shown, then passed, then the address.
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
    // An entry is either a scenario line played as it stands or one of two words replaced below,
    // because a wrong key depends on the numbers dealt. The last two call the gate with 0 and 10,
    // just outside the keypad's 1 to 9, and count as wrong answers.
    const Case cases[] = {{"wrong", "parental gate failed"},
                          {"wrong last", "parental gate failed"},
                          {"key back\n", "parental gate closed"},
                          {"tap \"gate close\"\n", "parental gate closed"},
                          {"call @ParentalGate press 0\n", "parental gate failed"},
                          {"call @ParentalGate press 10\n", "parental gate failed"}};
    for (const Case& c : cases) {
        MenuRun run(true);
        ASSERT_TRUE(run.opened());
        run.play("wait 1\ntap rateUs\n");
        ASSERT_NE(run.gate(), nullptr);
        std::string answer = c.what;
        if (answer == "wrong") answer = run.wrong_key();
        if (answer == "wrong last") {
            // Three right keys first, so the mistake comes on the fourth. The wrong key must be
            // worked out after they are played, since it depends on how many have been tapped.
            run.play(run.right_keys(ParentalGate::kSequenceLength - 1));
            answer = run.wrong_key();
        }
        run.play(answer + "wait 1\n");
        EXPECT_EQ(run.count(std::string("info: ") + c.outcome + "\n"), 1) << c.what << run.log();
        EXPECT_EQ(run.count("] url: "), 0) << c.what;
        EXPECT_EQ(run.world().parental_gate(), nullptr) << c.what;
        // The back key that closed the gate did not also reach the exit pop-up.
        EXPECT_EQ(run.count("Exit Button Pressed"), 0) << c.what;
        // The button works again, behind a new gate.
        run.play("tap rateUs\n");
        // The log covers the whole run: one line from the first gate and one from this new one.
        EXPECT_EQ(run.count("info: parental gate shown\n"), 2) << c.what;
    }
}

TEST(ParentalGate, PressesAndKeysUnderThePanelReachNothing) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    // The probe is an ordinary script in the menu's world, so what it sees is what the scene
    // underneath sees.
    auto* probe = run.world().add_script<InputProbe>(run.world().create_object("probe"));
    run.play("wait 1\ntap rateUs\n");
    ASSERT_NE(run.gate(), nullptr);
    // The tap that opened the gate did reach the scene, so the later count is compared with this
    // one, not with zero.
    const int pointer_before = probe->pointer_frames;
    // World buttons, a lower canvas's button and the edge of the veil.
    // (The more-games button lies under the panel's close button.)
    run.play("tap privacy\ntap \"promo picture\"\ntap rateUs\nwait 0.5\n");
    EXPECT_EQ(probe->pointer_frames, pointer_before);
    EXPECT_EQ(run.count("info: parental gate shown\n"), 1);
    EXPECT_TRUE(run.world().find("promo picture")) << "the promotion took a tap";
    // Closes the gate with a wrong answer. The wait after it would bring to light a tap that had
    // been held back and passed on to the menu.
    run.play(run.wrong_key() + "wait 1\n");
    EXPECT_EQ(run.count("] url: "), 0) << run.log();
    EXPECT_EQ(probe->back_frames, 0);
    EXPECT_EQ(run.world().scene_name(), "MainScene11");
}

TEST(ParentalGate, GateButtonsAnswerEvenWhenTheSceneTakesNoUiInput) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    run.play("wait 1\ntap rateUs\n");
    // Switches off all the scene's event systems once the gate is up. The right keys must still
    // work, so the gate cannot depend on them.
    for (GameObject* o : run.world().objects())
        if (auto* es = o->get<EventSystem>()) es->set_enabled(false);
    run.play(run.right_keys());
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
    // The answer belongs to the first request. The two later ones are dropped rather than queued,
    // so one address opens and no second gate appears.
    run.play(run.right_keys() + "wait 1\n");
    EXPECT_EQ(run.count("] url: "), 1) << run.log();
    EXPECT_EQ(run.count(run.url_line("store.rate_us")), 1);
}

TEST(ParentalGate, ASceneChangeTakesTheGateAndItsAddressAway) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    run.play("wait 1\ntap rateUs\n");
    ASSERT_NE(run.gate(), nullptr);
    // Written down while the gate still exists, since its numbers cannot be read after the scene
    // has changed.
    std::string calls;
    for (int digit : run.gate()->sequence())
        calls += "call @ParentalGate press " + std::to_string(digit) + "\n";
    run.world().load_scene("LoadingScene");
    run.play("frames 2\n");
    EXPECT_EQ(run.world().parental_gate(), nullptr);
    // Going away with its scene is logged as closing, the same as when the player dismisses it.
    EXPECT_EQ(run.count("info: parental gate closed\n"), 1);
    // The right numbers in the right order, but with no gate left to take them: the address must
    // have gone with the gate.
    run.play(calls + "wait 1\n");
    EXPECT_EQ(run.count("] url: "), 0) << run.log();
}

TEST(ParentalGate, AsksForFourDifferentNumbersInWordsOnAKeypadOfDigits) {
    MenuRun run(true);
    ASSERT_TRUE(run.opened());
    std::set<int> firsts;
    // Deals two dozen gates in one run, because a single one could meet the rules by luck.
    for (int i = 0; i < 24; ++i) {
        run.play("tap rateUs\n");
        ParentalGate* gate = run.gate();
        ASSERT_NE(gate, nullptr);
        const auto& asked = gate->sequence();
        ASSERT_EQ(asked.size(), 4u);
        // A set drops repeats, so four entries mean four different numbers.
        EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 4u) << "numbers repeat";
        std::string words;
        for (int d : asked) {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 9);
            // The list of words starts at zero, so 1 is the first entry. The words are joined with
            // a comma and a space, just as the panel shows them.
            words += (words.empty() ? "" : ", ") + std::string(gate_words("en").numbers.at(d - 1));
        }
        EXPECT_EQ(gate->words->text, words);
        EXPECT_EQ(gate->words->text.find_first_of("0123456789"), std::string::npos);
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(run.world().find("gate key " + std::to_string(d))->get<UIText>()->text,
                      std::to_string(d));
        firsts.insert(asked[0]);
        // Closes this gate, so that the next tap is answered with a new one.
        run.play("key back\nframes 1\n");
    }
    // If all nine digits were equally likely, 24 deals would show four or fewer different ones
    // less than once in a million tries, while a fixed sequence would show one.
    EXPECT_GT(firsts.size(), 4u) << "the numbers asked for are not dealt at random";
}

TEST(ParentalGate, SpeaksTheChosenLanguageAndEnglishWhereItHasNone) {
    struct Case {
        const char* lang;
        const char* words_of;
    };
    // The first case adds a region and an encoding that the lookup must ignore, the second has its
    // own words, and the third has none and gets English.
    for (const Case& c : {Case{"de_AT.UTF-8", "de"}, Case{"ar", "ar"}, Case{"nl", "en"}}) {
        MenuRun run(true, {}, c.lang);
        ASSERT_TRUE(run.opened());
        run.play("wait 1\ntap rateUs\n");
        ParentalGate* gate = run.gate();
        ASSERT_NE(gate, nullptr);
        const GateWords& words = gate_words(c.words_of);
        EXPECT_EQ(gate->title->text, words.title) << c.lang;
        EXPECT_EQ(gate->question->text, words.ask) << c.lang;
        // Compares the beginning of the text with the first number's word, as long as that word
        // is, so the test does not depend on how a language separates the list.
        EXPECT_EQ(gate->words->text.substr(0, words.numbers.at(gate->sequence()[0] - 1).size()),
                  words.numbers.at(gate->sequence()[0] - 1))
            << c.lang;
        // The keys stay digits in every language.
        EXPECT_EQ(run.world().find("gate key 7")->get<UIText>()->text, "7") << c.lang;
    }
}

TEST(ParentalGate, OffUnlessAskedOrWhenTheSettingSaysFalse) {
    struct Case {
        bool asked;
        const char* setting;
        bool on;
    };
    // The gate needs to be asked for, and of the settings here "false" alone takes it away. An
    // empty value leaves it on silently; an unknown one leaves it on with a warning.
    const Case cases[] = {{true, "", true},     {true, "true", true},   {true, "false", false},
                          {false, "", false},   {false, "true", false}, {false, "false", false},
                          {true, "maybe", true}};
    for (const Case& c : cases) {
        std::ostringstream out;
        StreamLog log(out);
        EXPECT_EQ(parental_gate_wanted(c.asked, c.setting, log), c.on) << c.setting;
        // Both sides are truth values, so this checks that the warning comes for "maybe" and also
        // that it stays away for the others.
        EXPECT_EQ(out.str().find("warning: settings: \"parental_gate\"") != std::string::npos,
                  std::string(c.setting) == "maybe")
            << out.str();
    }

    // A player's window always asks for it; scripted and headless runs only when told.
    EXPECT_TRUE(player_options(Options{}).parental_gate);

    // A build whose settings file turns the gate off opens at once, even when asked.
    const fs::path copy =
        fs::temp_directory_path() / ("crumb-gate-off-" + std::to_string(::getpid()));
    // A run that was broken off may have left a folder of this name, and old files would mix with
    // the copy.
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(CRUMB_DEFAULT_CONTENT, copy / "content", fs::copy_options::recursive);
    {
        const fs::path settings = copy / "content/settings/settings.json";
        std::ifstream in(settings);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The same file is written again below, so reading has to be finished first.
        in.close();
        // The text "true" in quotes becomes a plain JSON false, so this also shows that the
        // setting is understood without quotes.
        text = std::regex_replace(text, std::regex("\"parental_gate\": *\"true\""),
                                  "\"parental_gate\": false");
        // If the shipped settings were worded differently, the replacement would change nothing
        // and the run below would test the wrong thing.
        ASSERT_NE(text.find("\"parental_gate\": false"), std::string::npos);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the game reads the file.
        std::ofstream(settings) << text;
    }
    {
        // The gate is asked for here, so its absence is due to the settings file.
        MenuRun run(true, copy / "content");
        ASSERT_TRUE(run.opened()) << run.log();
        run.play("wait 1\ntap rateUs\n");
        EXPECT_EQ(run.gate(), nullptr);
        EXPECT_EQ(run.count("parental gate"), 0);
        EXPECT_EQ(run.count(run.url_line("store.rate_us")), 1) << run.log();
    }
    // The game ended with the block above, so nothing is using the copy any more.
    fs::remove_all(copy);
}

// --- the headless runner's lines, through the binary --------------------------------

std::string run_binary(const std::string& args, const std::string& scenario) {
    // The name depends on the process alone, so calls share it one after another. Each call
    // deletes its script and saved values at the end, and the next starts with neither.
    const fs::path file =
        fs::temp_directory_path() / ("crumb-gate-" + std::to_string(::getpid()) + ".txt");
    // Closed at the end of the statement, so the program finds the whole script on disk.
    std::ofstream(file) << scenario;
    const std::string prefs =
        (fs::temp_directory_path() / ("crumb-gate-prefs-" + std::to_string(::getpid()))).string();
    // The quotes keep a path with spaces in one piece. Error output is joined to normal output, so
    // the caller gets both in one string.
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

    // Without the flag a scripted run has no gate, and the same tap opens the address at once.
    const std::string today = run_binary("", ask);
    EXPECT_EQ(today.find("parental gate"), std::string::npos) << today;
    EXPECT_NE(today.find("] url: https://"), std::string::npos) << today;

    // The same seed deals the same numbers: read them, then answer.
    const std::string shown = run_binary("--parental-gate", ask + "print \"gate words\"\n");
    // Matches a whole line with its time in front, which pins down the format a script may look
    // for.
    EXPECT_TRUE(
        std::regex_search(shown, std::regex(R"(\n\[\d+\.\d{3}\] info: parental gate shown\n)")))
        << shown;
    // The matches point into the text of `shown`, so that string has to stay alive and unchanged
    // while they are read.
    std::smatch listed;
    ASSERT_TRUE(std::regex_search(shown, listed,
                                  std::regex("text=\"([a-z]+), ([a-z]+), ([a-z]+), ([a-z]+)\"")))
        << shown;
    std::string presses;
    // Entry 0 is the whole match; the four words are entries 1 to 4.
    for (int i = 1; i <= 4; ++i) {
        const auto& numbers = gate_words("en").numbers;
        const auto at = std::find(numbers.begin(), numbers.end(), listed[i].str());
        ASSERT_NE(at, numbers.end()) << listed[i];
        // Turns a word back into its digit by its place in the list: the second entry is at
        // distance 1, so it gives press 2.
        presses += "call @ParentalGate press " + std::to_string(at - numbers.begin() + 1) + "\n";
    }

    const std::string passed = run_binary("--parental-gate", ask + presses);
    const auto pass_at = passed.find("info: parental gate passed\n");
    ASSERT_NE(pass_at, std::string::npos) << passed;
    // The search starts at the "passed" line, so an address opened earlier would not satisfy it.
    EXPECT_NE(passed.find("] url: https://", pass_at), std::string::npos) << passed;

    // The right numbers in another order fail.
    const auto second = presses.find("call", 1);
    // Puts the second line before the first and keeps the rest: 4, 7, 1, 9 becomes 7, 4, 1, 9. The
    // numbers all differ, so the swapped order is wrong whatever was dealt.
    const std::string swapped = presses.substr(second, presses.find("call", second + 1) - second) +
                                presses.substr(0, second) +
                                presses.substr(presses.find("call", second + 1));
    const std::string failed = run_binary("--parental-gate", ask + swapped + "wait 1\n");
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
        run_binary("--parental-gate --render --size 300x200 --shots '" + dir.string() + "'",
                   "wait 1\nshot before.png\ntap rateUs\nshot after.png\n");
    crumb::testing::Picture menu(before), gate(after);
    // Reading colours makes sense only if both pictures were written; if not, the program's output
    // tells why.
    ASSERT_TRUE(menu.loaded() && gate.loaded()) << out;
    // Below the buttons, inside the panel: its warm cream, whatever the menu has there.
    const crumb::testing::Rgb panel = gate.at(150, 162);
    EXPECT_GT(panel.r, 235) << panel;
    EXPECT_GT(panel.g, 220) << panel;
    EXPECT_GT(panel.b, 200) << panel;
    // Outside the panel the menu still shows, darker under the veil.
    for (auto [x, y] : {std::pair{4, 196}, std::pair{296, 100}}) {
        const crumb::testing::Rgb was = menu.at(x, y), now = gate.at(x, y);
        // The three colour values together must fall by more than 90, or 30 each on average, so
        // slight differences in drawing do not pass for a veil.
        EXPECT_LT(now.r + now.g + now.b + 90, was.r + was.g + was.b) << was << " " << now;
    }
    fs::remove_all(dir);
}

TEST(ParentalGateRunner, BannersLieUnderTheVeilAndTakeNoPressWhileItShows) {
    // Has to come before the backend is made, so that no real window is needed.
    crumb::testing::use_offscreen_sdl();
    // Made before the run and therefore destroyed after it, as the session keeps using it until
    // its end.
    sdl::SdlBackend backend(crumb::testing::RenderFixture::config(600, 400));
    MenuRun run(true, {}, {}, &backend);
    ASSERT_TRUE(run.opened());
    // Lets the backend draw the session's ads and take presses for them.
    backend.show_ads(&run.session().ads());
    run.play("wait 2\n");
    const fs::path dir =
        fs::temp_directory_path() / ("crumb-gate-banner-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Draws the world as it stands, without moving time on, then saves the picture and loads it
    // back for its colours.
    auto frame = [&](const std::string& name) {
        backend.draw_frame(run.world());
        const std::string file = (dir / name).string();
        EXPECT_TRUE(backend.save_png(file));
        return std::make_unique<crumb::testing::Picture>(file);
    };
    // The menu's banner strip lies along the top left; its badge is a strong blue.
    ASSERT_FALSE(run.session().ads().visible().banners.empty());
    const auto menu = frame("menu.png");
    const crumb::testing::Rgb badge = menu->at(20, 20);
    // Makes sure that the point really lies on the badge; otherwise the darker colour later would
    // prove nothing.
    ASSERT_GT(badge.b, 200) << badge;

    PointerState press;
    // The same spot as (20, 20) in the picture, which counts from the top: 400 - 20 = 380 from the
    // bottom.
    press.position = {20, 400 - 20, 0};  // y up
    press.pressed = press.held = true;
    // The second half of a tap: the button is no longer down and was let go in this frame.
    PointerState release = press;
    release.pressed = release.held = false;
    release.released = true;

    run.play("tap rateUs\n");
    ASSERT_NE(run.gate(), nullptr);
    const auto gated = frame("gate.png");
    // More than 60 less blue at the same point shows that the banner lies under the veil, not over
    // it.
    EXPECT_LT(gated->at(20, 20).b + 60, badge.b) << gated->at(20, 20) << " is not veiled";
    // The backend is asked about each half of the tap before the world receives it and moves on a
    // frame, so both the ads and the gate have their chance to react.
    for (PointerState p : {press, release}) {
        EXPECT_FALSE(backend.ad_takes_pointer(run.world(), p));
        run.world().set_pointer(p);
        run.world().step(1.0 / 60);
    }
    // Time for a click that was noted but acted on late to reach the log.
    run.play("wait 0.5\n");
    EXPECT_EQ(run.count("banner clicked"), 0) << run.log();
    EXPECT_NE(run.gate(), nullptr) << "a tap on the veil closed the gate";

    // Without the gate the same press is the banner's.
    run.play("key back\nframes 1\n");
    frame("after.png");
    PointerState again = press;
    // The place and the press are the same as before, so the gate is what made the difference.
    EXPECT_TRUE(backend.ad_takes_pointer(run.world(), again));
    run.play("wait 0.5\n");
    // The count covers the whole run, so this one click also confirms that the veiled presses gave
    // none.
    EXPECT_EQ(run.count("banner clicked"), 1) << run.log();
    fs::remove_all(dir);
}

}  // namespace
