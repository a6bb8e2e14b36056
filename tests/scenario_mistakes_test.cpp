// Mistakes in a scenario never pass: those plain before the first frame exit with 2,
// those that show in the scene exit with 1, each naming the scenario line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner/scenario.hpp"
#include "app/runner/scenario_check.hpp"

namespace {

namespace fs = std::filesystem;

// A status of -1 cannot be an exit code, so it marks a run that ended some other way, such as by a
// signal.
struct Outcome {
    int status = -1;
    std::string out;
};

class ScenarioMistakesTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder, so the script, prefs and include files of one cannot reach
    // another. mkdtemp replaces the X's in place, which is why it is handed the string's own
    // buffer and why dir is set only afterwards.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "crumb_scenario_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary through the shell and collects what it prints. The script is stored in a
    // file and fed to standard input, where "--script -" reads it and errors name it <stdin>. The
    // args go into the command unquoted, so a caller must quote any path in them.
    Outcome crumb(const std::string& args, const std::string& script) {
        std::ofstream(dir / "stdin.txt") << script;
        const std::string cmd = std::string(CRUMB_BINARY) + " --headless --prefs '" +
                                (dir / "prefs.json").string() + "' " + args + " < '" +
                                (dir / "stdin.txt").string() + "' 2>&1";
        Outcome r;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        // Reads until the pipe closes, before pclose waits: a child with much to print would
        // otherwise block on a full pipe.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        const int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    fs::path dir;
};

TEST_F(ScenarioMistakesTest, MistakesPlainBeforeTheFirstFrameExitWithTwo) {
    // Short valid lines without end count over every file included, and so do comments.
    std::string steps;
    for (int i = 0; i < 60'000; ++i) steps += "wait 0\n";
    std::ofstream(dir / "steps.txt") << steps;
    const std::string steps_twice = "include " + (dir / "steps.txt").string() + "\ninclude " +
                                    (dir / "steps.txt").string() + "\n";
    // The # and the c's make one line of exactly the longest length allowed, so the line limit
    // does not refuse it. Sixteen of them are 16 x 4,194,304 = 67,108,864 bytes, the whole byte
    // limit, and the include lines' own bytes push the total over.
    std::ofstream(dir / "note.txt") << "#" + std::string(crumb::kMaxScenarioLineBytes - 1, 'c');
    std::string notes;
    for (int i = 0; i < 16; ++i) notes += "include " + (dir / "note.txt").string() + "\n";
    struct Case {
        std::string script;
        const char* reason;
    };
    // Limits are tried one step past the edge: a day is 86,400 seconds, so 86,401 fails, and at 60
    // frames a second it is 5,184,000 frames, so 5,184,001 fails. A call on an object name is
    // refused here only if no class at all has the method, while @Class is checked against that
    // class alone.
    const Case cases[] = {
        {"call ExitPopUp nothingAtAll\n",
         "<stdin>:1: call ExitPopUp nothingAtAll: no script "
         "class has a method \"nothingAtAll\""},
        {"call @NoSuchClass YesButton\n", "no script class \"NoSuchClass\""},
        {"call @ExitPopUp goToNextScene\n", "class \"ExitPopUp\" has no method \"goToNextScene\""},
        {"wait 1\ncall ExitPopUp YesButton 3\n",
         "<stdin>:2: call ExitPopUp YesButton 3: "
         "\"YesButton\" takes no number"},
        {"call ExitPopUp YesButton 99999999999\n",
         "<stdin>:1: \"99999999999\" does not fit in an int"},
        // An endless device would be read until memory ran out.
        {"include /dev/zero\n", "cannot read included file \"/dev/zero\" (not a regular file)"},
        {"wait 86401\n", "<stdin>:1: \"86401\" seconds is more than a simulated day"},
        {"until-scene Scene4 1e9\n", "is more than a simulated day"},
        {"frames 5184001\n",
         "<stdin>:1: frames 5184001: 5184001 frames is more than a simulated day"},
        {"wait 1\nexpect \"play button\" glowing\n", "<stdin>:2: unknown state \"glowing\""},
        {"expect \"play button\"\n", "<stdin>:1: expected: expect NAME STATE..."},
        {"expect next at 1\n", "<stdin>:1: \"at\" takes X and Y"},
        {"expect next at 1 2 within\n", "<stdin>:1: \"within\" takes a distance"},
        {steps_twice, "steps.txt:39999: the scenario with its includes is over 100000 lines"},
        {notes, "note.txt:1: the scenario with its includes is over 67108864 bytes"},
    };
    for (const Case& c : cases) {
        Outcome r = crumb("--script -", c.script);
        EXPECT_EQ(r.status, 2) << c.script << r.out;
        EXPECT_NE(r.out.find("crumb: "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.script << r.out;
        // Nothing ran: refused before the first scene opened.
        EXPECT_EQ(r.out.find("scene: "), std::string::npos) << r.out;
    }
}

// The same 5,184,000 frames last 86,400 seconds at 60 a second, which is just allowed, but 172,800
// seconds at 30, which is two days. An empty result means no mistake was found. The registry can
// stay empty because the scenario calls no method.
TEST(ScenarioCheckTest, FramesUpToASimulatedDayAtTheRunsRate) {
    crumb::ScriptRegistry none;
    std::istringstream text("frames 5184000\n");
    const auto steps = crumb::parse_scenario(text, "day.txt");
    EXPECT_EQ(crumb::check_scenario(steps, "day.txt", none, 60), "");
    EXPECT_EQ(crumb::check_scenario(steps, "day.txt", none, 30),
              "day.txt:1: frames 5184000: 5184000 frames is more than a simulated day");
}

// Status 1 instead of 2 shows that the check before the first frame let the call through and the
// running scene refused it.
TEST_F(ScenarioMistakesTest, CallThatReachesNoMethodOnItsObjectExitsWithOne) {
    // Methods other classes have, so only the scene can tell.
    Outcome r = crumb("--script -", "wait 1\ncall ExitPopUp goToNextScene\nwait 1\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("error: <stdin>:2: call ExitPopUp goToNextScene: no script on it has a "
                         "method \"goToNextScene\""),
              std::string::npos)
        << r.out;
}

// An expect that does not hold stops the run there, naming its line and what was
// found; the ones that hold let it go on.
TEST_F(ScenarioMistakesTest, ExpectThatDoesNotHoldExitsWithOneAndSaysWhatWasFound) {
    struct Case {
        const char* wrong;
        const char* found;
    };
    // The camera stands at 0 0, which is 5 units from 3 4, far outside the 0.5 allowed. In the
    // last case live and shown hold and only hidden fails, so every state on a line has to hold,
    // not just the first.
    const Case cases[] = {
        {"expect \"play button\" hidden", "found shown"},
        {"expect \"play button\" dead", "found live"},
        {"expect nothing_of_that_name alive", "found gone (no active object)"},
        {"expect \"Main Camera\" gone", "found alive"},
        {"expect \"Main Camera\" at 3 4 within 0.5", "found at 0.000 0.000"},
        {"expect \"play button\" live shown hidden", "found shown"},
    };
    for (const Case& c : cases) {
        const std::string script = std::string("until-active \"play button\" 15\n") +
                                   "expect \"play button\" alive shown live\n" +
                                   "expect \"Main Camera\" at 0 0\n" + c.wrong + "\nwait 1\n";
        Outcome r = crumb("--script -", script);
        EXPECT_EQ(r.status, 1) << c.wrong << r.out;
        EXPECT_NE(r.out.find("error: <stdin>:4: " + std::string(c.wrong) + ": " + c.found),
                  std::string::npos)
            << r.out;
    }
}

// Both paths are refused with status 2, but each must give its own reason, since a folder does
// exist and "No such file" would mislead.
TEST_F(ScenarioMistakesTest, ScenarioThatCannotBeReadSaysWhy) {
    fs::create_directory(dir / "folder");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {(dir / "folder").string(), ": it is a folder"},
        {(dir / "missing.txt").string(), ": No such file or directory"},
    };
    for (const Case& c : cases) {
        Outcome r = crumb("--script '" + c.path + "'", "");
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("crumb: cannot read scenario " + c.path + c.reason), std::string::npos)
            << r.out;
    }
}

// A file with no line breaks could be of any size (an image, a disk): its first
// line is refused at the limit, not read whole into memory.
TEST_F(ScenarioMistakesTest, LineOverTheLimitIsRefusedWhereverItIs) {
    // One byte over the limit and with no line break, so the reader has to give up on length alone
    // and cannot wait for the line to end.
    const std::string endless(crumb::kMaxScenarioLineBytes + 1, 'w');
    Outcome r = crumb("--script -", "wait 1\n" + endless);
    EXPECT_EQ(r.status, 2) << r.out.substr(0, 500);
    EXPECT_NE(r.out.find("<stdin>:2: a line over 4194304 bytes"), std::string::npos)
        << r.out.substr(0, 500);

    std::ofstream(dir / "blob.bin") << endless;
    r = crumb("--script -", "include " + (dir / "blob.bin").string() + "\n");
    EXPECT_EQ(r.status, 2) << r.out.substr(0, 500);
    EXPECT_NE(r.out.find("blob.bin:1: a line over 4194304 bytes"), std::string::npos)
        << r.out.substr(0, 500);

    // Just under the limit the line is read (and refused for what it says).
    r = crumb("--script -", endless.substr(1) + "\n");
    // Dropping one byte leaves exactly the limit, which is still accepted. "unknown step" shows
    // that the line got as far as being understood as a step.
    EXPECT_NE(r.out.find("unknown step"), std::string::npos) << r.out.substr(0, 500);
}

TEST_F(ScenarioMistakesTest, NamesInScenarioErrorsStayOnOneShortLine) {
    // A name of 1,048,576 bytes fits well within the line limit, so the line is read and the name
    // reaches the error message.
    const std::string long_name(1 << 20, 'n');
    Outcome r = crumb("--script -", "tap \"\x1b[31mred\"\ntap " + long_name + "\n");
    EXPECT_EQ(r.status, 1) << r.out.substr(0, 500);
    // A raw escape byte would let a name recolour the terminal, so it has to come out as the four
    // visible characters \x1b.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_NE(r.out.find("tap \"\\x1b[31mred\": no active object"), std::string::npos)
        << r.out.substr(0, 500);

    r = crumb("--script -", "wait 1\ntap " + long_name + "\n");
    EXPECT_EQ(r.status, 1);
    // The whole output stays under 2,000 bytes although the name alone is over a million, so the
    // message must cut the name short. The cut form ends in "bytes)".
    EXPECT_LT(r.out.size(), 2000u) << r.out.substr(0, 500);
    EXPECT_NE(r.out.find("bytes): no active object"), std::string::npos) << r.out.substr(0, 500);
}

}  // namespace
