/*
 * Runs a file-backed store of named ints against real files and checks what a later opening finds,
 * what lies on the disk in between and what is logged. The fixture gives each of its tests a
 * temporary directory, a file path and a log. Tests write through one store and read back through
 * a new one, or plant bytes first and see what the opening makes of them. Damaged files move to
 * numbered names beside the original, which the tests free or occupy as they need. One test forks
 * a writer and kills it; the last one also covers a store without a file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/file_store.hpp"
#include "engine/store/store_slots.hpp"

namespace crumb {
namespace {

namespace fs = std::filesystem;

struct TestLog : Log {
    std::vector<std::string> errors;
    std::vector<std::string> others;
    void write(LogLevel level, std::string_view text) override {
        (level == LogLevel::Error ? errors : others).emplace_back(text);
    }
};

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

fs::path aside(const fs::path& file, int n) {
    fs::path p = file;
    p += ".damaged-" + std::to_string(n);
    return p;
}

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so it needs the string's own buffer, and the
        // finished name is taken from it afterwards.
        std::string tmpl = (fs::temp_directory_path() / "crumb_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::map<std::string, int> on_disk() const {
        std::map<std::string, int> values;
        // decode picks the text of the current saves out of the slots, so the comparison is made
        // without the header keys. A text that does not parse throws and so fails the test.
        const auto doc = nlohmann::json::parse(store_slots::decode(read_bytes(file)).text);
        for (const auto& [k, v] : doc.items()) {
            values[k] = v.get<int>();
        }
        return values;
    }

    fs::path dir;
    fs::path file;
    TestLog log;
};

// The entry with a nul gives its length, 3 + 1 + 6 = 10 bytes, because a plain literal would end
// at the nul.
const std::vector<std::pair<std::string, int>> kOddEntries = {
    {"cone (1)", 1},  {"say \"hi\"", -1},         {"back\\slash/and/slash", INT_MAX},
    {"", INT_MIN},    {"line\nbreak\ttab", 0},    {std::string("nul\0inside", 10), 7},
    {"gâteau 🍰", 42}, {"{\"not\": \"json\"}", 3},
};

TEST_F(FileStoreTest, ValuesSurviveReopeningWithAnyKey) {
    {
        FileStore store(file, log);
        // Other values first (flipped bits: no overflow at the ends of the range).
        for (const auto& [key, value] : kOddEntries) store.set_int(key, value ^ 1);
        // Flipping another bit makes this pass differ from both the first and the final value: 7
        // is saved as 6, then 5, then 7.
        for (const auto& [key, value] : kOddEntries) store.set_int(key, value ^ 2);
        for (const auto& [key, value] : kOddEntries) store.set_int(key, value);
    }
    FileStore again(file, log);
    for (const auto& [key, value] : kOddEntries) {
        EXPECT_TRUE(again.has_key(key)) << key;
        EXPECT_EQ(again.get_int(key, 99), value) << key;
    }
    EXPECT_FALSE(again.has_key("cone"));
    EXPECT_EQ(again.get_int("cone", 5), 5);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(FileStoreTest, FileHoldsCompleteContentAfterEverySet) {
    FileStore store(file, log);
    std::map<std::string, int> expected;
    for (int i = 0; i < 20; ++i) {
        std::string key = "cup (" + std::to_string(i % 7) + ")";
        store.set_int(key, i);
        expected[key] = i;
        ASSERT_EQ(on_disk(), expected) << "after setting " << key;
        ASSERT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    }
}

TEST_F(FileStoreTest, CreatesMissingParentDirectories) {
    file = dir / "a" / "b" / "prefs.json";
    FileStore(file, log).set_int("stars", 3);
    EXPECT_EQ(FileStore(file, log).get_int("stars"), 3);
    EXPECT_TRUE(log.errors.empty());
}

// A writer killed at random moments must leave a loadable file that holds at least every
// value whose set_int had returned, plus possibly the one in flight.
TEST_F(FileStoreTest, KilledWriterLeavesOldOrNewContent) {
    nlohmann::json padding;
    for (int i = 0; i < 300; ++i) padding["pad " + std::to_string(i)] = i;
    // Planted as one plain object of nearly 4,000 bytes, which makes a save longer and a kill in
    // the middle of one likelier.
    write_bytes(file, padding.dump());

    std::mt19937 rng(1234);
    for (int round = 0; round < 8; ++round) {
        // A child killed before its first write leaves the counter where it was.
        int before = 0;
        {
            TestLog quiet;
            before = FileStore(file, quiet).get_int("counter");
        }
        // The child reports a number here after its set_int has returned, so whatever the parent
        // reads has to be in the file.
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(acks[0]);
            TestLog quiet;
            FileStore store(file, quiet);
            // This loop has no end of its own: the child leaves by SIGKILL or _exit, so it does
            // not run on into the parent's checks or the fixture's cleanup.
            for (int n = store.get_int("counter") + 1;; ++n) {
                store.set_int("counter", n);
                if (::write(acks[1], &n, sizeof n) != sizeof n) ::_exit(1);
            }
        }
        ::close(acks[1]);
        // Waits 5 to 34 ms. The seed is fixed, so the waits repeat from run to run, though the
        // exact point of the kill may differ.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + rng() % 30));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int last = before;
        // The child is dead and this process has closed its write end, so read drains the pipe and
        // then reports its end instead of blocking. With no report at all, last stays at before.
        for (int n; ::read(acks[0], &n, sizeof n) == sizeof n;) last = n;
        ::close(acks[0]);

        FileStore store(file, log);
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        int counter = store.get_int("counter");
        EXPECT_GE(counter, last) << "round " << round;
        // The kill can fall between the save and its report: with 41 as the last report, the file
        // may hold 41 or 42.
        EXPECT_LE(counter, last + 1) << "round " << round;
        EXPECT_EQ(store.get_int("pad 299"), 299);
    }
}

TEST_F(FileStoreTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        std::string bytes;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"{ab", "not valid JSON (line 1, column 2)"},
        {"{\"stars\": 3,\n \"cones\" 2}", "not valid JSON (line 2, column 10)"},
        {"{\"stars\": 3", "not valid JSON"},
        {"", "empty"},
        {"[1, 2]", "not a JSON object (found array)"},
        {"7", "not a JSON object (found number)"},
        {"{\"stars\": \"3\"}", "value of \"stars\" is not an int (found string)"},
        {"{\"stars\": 2.5}", "value of \"stars\" is not an int (found 2.5)"},
        {"{\"stars\": 3000000000}", "value of \"stars\" is not an int (found 3000000000)"},
        {"{\"stars\": null}", "is not an int (found null)"},
        {"{\"saves A seq\":2,\"saves A bytes\":0,\"saves A crc\":1}",
         "neither copy of the saves in it is intact"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        write_bytes(file, c.bytes);
        TestLog damaged_log;
        FileStore store(file, damaged_log);

        ASSERT_EQ(damaged_log.errors.size(), 1u);
        const std::string& line = damaged_log.errors[0];
        EXPECT_NE(line.find(file.string() + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find("kept aside as " + aside(file, 1).string()), std::string::npos) << line;
        EXPECT_EQ(read_bytes(aside(file, 1)), c.bytes);
        // Holds for the second case too, where "stars": 3 stood before the error: nothing is
        // salvaged from an object that does not parse.
        EXPECT_FALSE(store.has_key("stars"));

        store.set_int("stars", 1);
        EXPECT_EQ(FileStore(file, damaged_log).get_int("stars"), 1);
        EXPECT_EQ(read_bytes(aside(file, 1)), c.bytes);
        fs::remove(aside(file, 1));
    }
}

TEST_F(FileStoreTest, LaterDamagedFileNeverOverwritesAnEarlierOne) {
    write_bytes(file, "first damage");
    FileStore(file, log).set_int("stars", 1);
    write_bytes(file, "second damage");
    FileStore(file, log).set_int("stars", 2);
    // Occupies the next number, so the third copy must find another name. The test does not fix
    // which one and reads it from the log.
    write_bytes(aside(file, 3), "left by hand");
    write_bytes(file, "third damage");
    FileStore store(file, log);

    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_NE(log.errors[1].find("kept aside as " + aside(file, 2).string()), std::string::npos)
        << log.errors[1];
    EXPECT_EQ(read_bytes(aside(file, 1)), "first damage");
    EXPECT_EQ(read_bytes(aside(file, 2)), "second damage");
    EXPECT_EQ(read_bytes(aside(file, 3)), "left by hand");
    const std::string marker = "kept aside as ";
    auto at = log.errors[2].find(marker);
    ASSERT_NE(at, std::string::npos) << log.errors[2];
    EXPECT_EQ(read_bytes(log.errors[2].substr(at + marker.size())), "third damage");
}

TEST_F(FileStoreTest, LeftoverTempFileDoesNotDisturbLoading) {
    write_bytes(dir / "prefs.json.tmp", "{\"stars\": 9");  // a write cut short
    {
        FileStore store(file, log);
        EXPECT_FALSE(store.has_key("stars"));
        store.set_int("stars", 2);
    }
    // This time the leftover is complete and disagrees with the file. It must still be ignored,
    // and the opening has to remove it, as no save follows.
    write_bytes(dir / "prefs.json.tmp", "{\"stars\": 9}");
    FileStore store(file, log);
    EXPECT_EQ(store.get_int("stars"), 2);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(aside(file, 1)));
}

// A regular file where the directory should be blocks writing even for root.
TEST_F(FileStoreTest, FailedWriteIsLoggedAndValueStaysInMemoryUntilFlushSucceeds) {
    file = dir / "blocked" / "prefs.json";
    write_bytes(dir / "blocked", "not a directory");
    FileStore store(file, log);
    EXPECT_NO_THROW(store.set_int("stars", 4));
    EXPECT_EQ(store.get_int("stars"), 4);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("Not a directory"), std::string::npos) << log.errors[0];

    fs::remove(dir / "blocked");
    // Nothing was set since the failure, so flush has to know that a save is still owed, and the
    // missing directory has to be created now.
    store.flush();
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(FileStore(file, log).get_int("stars"), 4);
}

TEST_F(FileStoreTest, KeyThatIsNotUtf8StaysInMemoryWithoutBlockingOthers) {
    FileStore store(file, log);
    EXPECT_NO_THROW(store.set_int("bad \xff key", 1));
    store.set_int("stars", 5);
    EXPECT_EQ(store.get_int("bad \xff key"), 1);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(FileStore(file, log).get_int("stars"), 5);
}

TEST_F(FileStoreTest, EmptyPathNeverTouchesTheDisk) {
    fs::path before = fs::current_path();
    // An empty path taken as a relative one could create files in the working directory, so that
    // is pointed at the empty test directory.
    fs::current_path(dir);
    {
        FileStore store({}, log);
        store.set_int("stars", 1);
        store.flush();
        EXPECT_EQ(store.get_int("stars"), 1);
    }
    // Must come before TearDown, which removes that directory.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(log.errors.empty());
}

TEST(KeyValueStoreTest, MemoryAndFileStoresShareTheContract) {
    TestLog log;
    std::vector<std::unique_ptr<KeyValueStore>> stores;
    stores.push_back(std::make_unique<MemoryStore>());
    stores.push_back(std::make_unique<FileStore>(fs::path{}, log));
    for (auto& store : stores) {
        EXPECT_FALSE(store->has_key("stars"));
        EXPECT_EQ(store->get_int("stars"), 0);
        EXPECT_EQ(store->get_int("stars", -3), -3);
        // A stored 0 must differ from a missing key: has_key turns true and the fallback is no
        // longer returned.
        store->set_int("stars", 0);
        EXPECT_TRUE(store->has_key("stars"));
        EXPECT_EQ(store->get_int("stars", -3), 0);
        store->set_int("stars", 8);
        EXPECT_EQ(store->get_int("stars", -3), 8);
        EXPECT_FALSE(store->has_key("star"));
    }
}

}  // namespace
}  // namespace crumb
