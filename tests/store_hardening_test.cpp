// The store file in hostile places: names that are not regular files, damaged
// entries beside good ones, and two copies of the game saving at the same time.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/file_store.hpp"
#include "engine/store/store_slots.hpp"

namespace crumb {
namespace {

namespace fs = std::filesystem;

// Keeps the error lines only, so that a test can count the complaints and read their text.
struct TestLog : Log {
    std::vector<std::string> errors;
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file when a store
// opens it next.
void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

class StoreHardeningTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "crumb_store_hard_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Every name in the folder but the lock file, which stays for the next start.
    std::vector<std::string> names_in_dir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "prefs.json.lock") names.push_back(e.path().filename());
        // Directory order is unspecified; sorted, the list can be compared whole.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::map<std::string, int> on_disk() const {
        std::map<std::string, int> values;
        // Decodes the slots directly instead of through a FileStore, so that looking at the file
        // cannot repair or save it.
        const auto doc = nlohmann::json::parse(store_slots::decode(read_bytes(file)).text);
        for (const auto& [k, v] : doc.items()) values[k] = v.get<int>();
        return values;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(StoreHardeningTest, OnlyARegularFileOfSaneSizeIsReadOrReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    // The pipe has no writer and /dev/zero no end: a store that opened the one plainly or read the
    // other through would hang the test, so the kind of file has to be found out first.
    const Case cases[] = {
        {"link to a character device",
         [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a character device"},
        {"link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "a character device"},
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "a named pipe"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
        {"file of 2 MB",
         [](const fs::path& p) {
             // 2 << 20 spaces are 2,097,152 bytes, past the limit of 1,048,576. The text is valid
             // JSON, so only its size can be the reason to refuse it.
             write_bytes(p, "{\"bonus heart\": 1" + std::string(2 << 20, ' ') + "}");
         },
         "larger than 1024 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file);
        struct stat before {};
        // lstat looks at the link itself; stat would follow it to the device and miss a replaced
        // link.
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        {
            // This store is gone before the file is looked at again, so anything it does on
            // closing counts too.
            TestLog log;
            FileStore store(file, log);
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(file.string() + ": "), std::string::npos) << log.errors[0];
            EXPECT_NE(log.errors[0].find(c.problem), std::string::npos) << log.errors[0];
            EXPECT_NE(log.errors[0].find("never written over"), std::string::npos) << log.errors[0];

            // The game plays on, its unlocks kept for this run.
            store.set_int("bonus heart", 1);
            store.flush();
            EXPECT_EQ(store.get_int("bonus heart"), 1);
            EXPECT_EQ(log.errors.size(), 1u);
        }
        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(names_in_dir(), std::vector<std::string>{"prefs.json"});
        // names_in_dir() leaves the lock file out, so its absence needs a check of its own.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.lock"));
        // remove_all takes each kind, the folder included, and removes a link without touching its
        // target.
        fs::remove_all(file);
    }
}

TEST_F(StoreHardeningTest, DamagedEntryIsDroppedAndEveryOtherEntryKept) {
    struct Case {
        std::string bytes;
        std::vector<std::string> problems;  // one error line each
    };
    // 99999999999 is above the int limit of 2147483647, and the negative number does not fit 64
    // bits either. The nested "bonus heart" of 2 must not stand in for the outer 1. The invalid
    // bytes and the line break are expected as escapes in the message.
    const std::vector<Case> cases = {
        {R"({"bonus heart":1,"x":1.0})", {"value of \"x\" is not an int (found 1.0)"}},
        {R"({"x":"1","bonus heart":1})", {"value of \"x\" is not an int (found string)"}},
        {R"({"bonus heart":1,"x":99999999999})",
         {"value of \"x\" is not an int (found 99999999999)"}},
        {R"({"bonus heart":1,"x":-99999999999999999999})", {"value of \"x\" is not an int"}},
        {"{\"bonus heart\":1,\"bad \xff\xfe key\":1}", {"key \"bad \\xff\\xfe key\" is not UTF-8"}},
        {R"({"x":[1,{"bonus heart":2}],"bonus heart":1,"y":{"z":[]}})",
         {"value of \"x\" is not an int (found array)",
          "value of \"y\" is not an int (found object)"}},
        {R"({"x":true,"bonus heart":1,"y":null})",
         {"value of \"x\" is not an int (found boolean)",
          "value of \"y\" is not an int (found null)"}},
        {"{\"line\\nbreak\":false,\"bonus heart\":1}",
         {"value of \"line\\nbreak\" is not an int (found boolean)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        write_bytes(file, c.bytes);
        // Each case removes its copy at the end, so the number is 1 every time.
        const fs::path aside = dir / "prefs.json.damaged-1";
        {
            TestLog log;
            FileStore store(file, log);
            EXPECT_EQ(store.get_int("bonus heart"), 1);
            ASSERT_EQ(log.errors.size(), c.problems.size());
            for (std::size_t i = 0; i < c.problems.size(); ++i) {
                const std::string& line = log.errors[i];
                EXPECT_NE(line.find(c.problems[i]), std::string::npos) << line;
                EXPECT_NE(line.find("kept aside as " + aside.string()), std::string::npos) << line;
                EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            }
            EXPECT_EQ(read_bytes(aside), c.bytes);
            // The file lost only the damaged entries, before any save of the game's own.
            EXPECT_EQ(on_disk(), (std::map<std::string, int>{{"bonus heart", 1}}));
            store.set_int("stars", 2);
        }
        // A second start finds nothing left to report, and leaves the copy of the damaged file as
        // it was.
        TestLog again_log;
        FileStore again(file, again_log);
        EXPECT_TRUE(again_log.errors.empty()) << again_log.errors.front();
        EXPECT_EQ(again.get_int("bonus heart"), 1);
        EXPECT_EQ(again.get_int("stars"), 2);
        EXPECT_EQ(read_bytes(aside), c.bytes);
        fs::remove(aside);
        fs::remove(file);
    }
}

// Two copies of the game on one file, each saving its own unlocks as fast as it can.
TEST_F(StoreHardeningTest, TwoGamesOnOneFileKeepEachOthersUnlocks) {
    constexpr int kKeys = 40;
    // How the two processes interleave differs from run to run; five rounds give a clash more
    // chances.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<pid_t> children;
        for (const char* who : {"left", "right"}) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                TestLog log;
                FileStore store(file, log);
                // _exit skips the store's destructor, so each value has to reach the file without
                // it. It also keeps the child out of the fixture's TearDown, which would delete
                // the folder under the other one. Values start at 1, since a key missing from the
                // file reads as 0 in the check below.
                for (int i = 0; i < kKeys; ++i)
                    store.set_int(std::string(who) + " " + std::to_string(i), i + 1);
                ::_exit(log.errors.empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        // Both children are started before either is waited for, so they can run side by side; the
        // file is read only after both have ended.
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
        std::map<std::string, int> values = on_disk();
        for (const char* who : {"left", "right"})
            for (int i = 0; i < kKeys; ++i)
                EXPECT_EQ(values[std::string(who) + " " + std::to_string(i)], i + 1)
                    << who << " " << i;
        EXPECT_EQ(names_in_dir(), std::vector<std::string>{"prefs.json"});
        // Without this the next round would find its keys already there and could pass even if it
        // lost saves.
        fs::remove(file);
    }
}

}  // namespace
}  // namespace crumb
