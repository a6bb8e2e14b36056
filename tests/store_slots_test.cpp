// The store file's two slots: a save cut short at any byte leaves the other slot's
// saves, an earlier version of the game still reads the file, a file that version
// wrote is read and rewritten in slots, and damage costs only the copy it hits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/file_store.hpp"
#include "engine/store/store_slots.hpp"

namespace crumb {
namespace {

namespace fs = std::filesystem;

struct TestLog : Log {
    std::vector<std::string> errors;
    void write(LogLevel level, std::string_view text) override {
        // Other levels are dropped, so an empty list means that no error was reported, not that
        // nothing was logged.
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

std::string read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

using Values = std::map<std::string, int>;

class StoreSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "crumb_slots_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "prefs.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // What a start of the game finds, with no pending saves from elsewhere.
    Values reopened(const std::vector<std::string>& keys, TestLog& log) const {
        // Opening the store can itself change the disk: it turns a plain file into slots and moves
        // damaged bytes aside. A test that compares bytes must choose whether to read them before
        // or after this.
        FileStore store(file, log, {});
        Values values;
        // Absent keys stay out of the map, so a comparison tells a lost save from one that holds
        // 0.
        for (const std::string& key : keys)
            if (store.has_key(key)) values[key] = store.get_int(key);
        return values;
    }

    fs::path dir;
    fs::path file;
};

// Takes the file's bytes before and after one save and finds the range in which they differ. It
// then joins new bytes up to a cut with old bytes after it, and opens the result for each cut in
// that range.
TEST_F(StoreSlotsTest, ASaveCutShortAtAnyByteLeavesTheOldOrTheNewSaves) {
    const std::vector<std::string> keys = {"fruit 10", "bonus heart", "cone (3)"};
    std::string before, after;
    {
        TestLog log;
        FileStore store(file, log, {});
        store.set_int("fruit 10", 1);
        store.set_int("bonus heart", 1);
        // Read while the store is still open, so this relies on set_int having reached the file
        // before it returns.
        before = read_bytes(file);
        store.set_int("cone (3)", 7);
        after = read_bytes(file);
    }
    ASSERT_EQ(before.size(), after.size());
    // The save wrote one slot only; every prefix of that write is a possible cut.
    std::size_t first = 0;
    while (first < after.size() && before[first] == after[first]) ++first;
    std::size_t last = after.size();
    while (last > first && before[last - 1] == after[last - 1]) --last;
    ASSERT_LT(first, last);
    // A slot is half the file, so a span of changed bytes longer than that would have to reach
    // into the other one.
    ASSERT_LE(last - first, after.size() / 2) << "a save touched both slots";

    const Values old_saves = {{"fruit 10", 1}, {"bonus heart", 1}};
    Values new_saves = old_saves;
    new_saves["cone (3)"] = 7;
    // The loop includes both ends: cut == first rebuilds the old file, and cut == last the
    // finished save. At last - 1 a single byte is still old, and that must already be enough to
    // fall back to the old saves.
    for (std::size_t cut = first; cut <= last; ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        write_bytes(file, after.substr(0, cut) + before.substr(cut));
        TestLog log;
        const Values found = reopened(keys, log);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_EQ(found, cut == last ? new_saves : old_saves);
    }
}

TEST_F(StoreSlotsTest, AnEarlierVersionReadsTheFileAsItsJsonObject) {
    {
        TestLog log;
        FileStore store(file, log, {});
        // A save goes to one slot, so after five the newest slot holds five items and the other
        // the four before it. Read as one object, the two overlap in four keys.
        for (int i = 0; i < 5; ++i) store.set_int("item " + std::to_string(i), i);
    }
    // An earlier version read the whole file as one object of ints; where both slots
    // name a key, slot B wins there, so it sees every unlock either slot holds.
    const StoreEntries earlier = read_store_entries(read_bytes(file));
    ASSERT_FALSE(earlier.damaged()) << earlier.unreadable.value_or(earlier.dropped.front());
    Values seen;
    for (const auto& [key, value] : earlier.values)
        if (!store_slots::layout_key(key)) seen[key] = value;
    EXPECT_EQ(seen,
              (Values{{"item 0", 0}, {"item 1", 1}, {"item 2", 2}, {"item 3", 3}, {"item 4", 4}}));
}

TEST_F(StoreSlotsTest, AFileOfAnEarlierVersionIsReadAndRewrittenInSlots) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"as it wrote its saves", "{\n  \"bonus heart\": 1,\n  \"fruit 10\": 1\n}\n"},
        {"after it rewrote a file in slots, header keys and all",
         R"({"bonus heart": 1, "fruit 10": 1, "saves A bytes": 30, "saves A crc": -5,)"
         R"( "saves A seq": 4, "saves B bytes": 0, "saves B crc": 77, "saves B seq": 3})"},
    };
    // The last two names are header keys that occur in the second case. The expected values lack
    // them, so they must not come back as saves after the conversion.
    const std::vector<std::string> keys = {"bonus heart", "fruit 10", "saves A seq", "saves B crc"};
    const Values kept = {{"bonus heart", 1}, {"fruit 10", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(file, c.bytes);
        TestLog log;
        EXPECT_EQ(reopened(keys, log), kept);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        const std::string now = read_bytes(file);
        const store_slots::Decoded slots = store_slots::decode(now);
        EXPECT_EQ(slots.format, store_slots::Decoded::Format::Slots);
        EXPECT_EQ(now.size(), 2 * store_slots::kBlockBytes);
        EXPECT_EQ(reopened(keys, log), kept);
        EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-1"));
    }
}

TEST_F(StoreSlotsTest, DamageToTheFileCostsOnlyTheCopyItHits) {
    {
        TestLog log;
        FileStore store(file, log, {});
        store.set_int("fruit 10", 1);
        store.set_int("bonus heart", 1);
    }
    const std::string good = read_bytes(file);
    ASSERT_EQ(good.size(), 2 * store_slots::kBlockBytes);
    // The table below depends on this. The second save went to slot A and slot B still holds the
    // first, so damage to A falls back by one save and damage to B costs none.
    ASSERT_EQ(store_slots::decode(good).current_offset, 0u) << "slot A should hold the newer saves";
    const std::size_t b = good.size() / 2;
    const Values newer = {{"fruit 10", 1}, {"bonus heart", 1}};
    const Values older = {{"fruit 10", 1}};
    // Works on its own copy and keeps the length, so a garbled case differs from the good file in
    // those 12 bytes alone.
    auto garble = [](std::string bytes, std::size_t at) {
        for (std::size_t i = at; i < at + 12; ++i) bytes[i] = '#';
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        Values kept;
        // Empty: no line, as after a save cut short; else the one line's problem.
        std::string problem;
    };
    // A slot is 4096 bytes here: cutting at b + 1000 leaves 5096, and 7 stray bytes after 8192
    // make 8199. Saves keep the length, so a wrong length cannot come from an interrupted save and
    // is reported; the right length with one bad slot looks like one and stays silent.
    const Case cases[] = {
        {"slot B's header garbled", garble(good, b), newer, ""},
        {"slot A's header garbled", garble(good, 0), older, ""},
        {"slot A zeroed", std::string(b, '\0') + good.substr(b), older, ""},
        {"cut short within slot B", good.substr(0, b + 1000), newer, "5096 bytes long"},
        {"grown by stray bytes", good + "\x01\x02stray", newer, "8199 bytes long"},
        {"slot A garbled, stray bytes after", garble(good, 0) + "stray", older, "8197 bytes long"},
        {"cut short within slot A's saves", good.substr(0, 60), {}, "neither copy"},
        {"cut short within slot A's padding", good.substr(0, 3000), newer, "3000 bytes long"},
        {"garbage throughout", std::string(good.size(), '\x9c'), {}, "not valid JSON"},
    };
    const std::vector<std::string> keys = {"fruit 10", "bonus heart", "cone (3)"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(file, c.bytes);
        const fs::path aside = dir / "prefs.json.damaged-1";
        {
            TestLog log;
            FileStore store(file, log, {});
            Values found;
            for (const std::string& key : keys)
                if (store.has_key(key)) found[key] = store.get_int(key);
            EXPECT_EQ(found, c.kept);
            if (c.problem.empty()) {
                EXPECT_TRUE(log.errors.empty()) << log.errors.front();
                EXPECT_FALSE(fs::exists(aside));
            } else {
                ASSERT_EQ(log.errors.size(), 1u);
                EXPECT_NE(log.errors[0].find(file.string() + ": "), std::string::npos)
                    << log.errors[0];
                EXPECT_NE(log.errors[0].find(c.problem), std::string::npos) << log.errors[0];
                EXPECT_NE(log.errors[0].find("kept aside as " + aside.string()), std::string::npos)
                    << log.errors[0];
                EXPECT_EQ(read_bytes(aside), c.bytes);
            }
            store.set_int("cone (3)", 7);
        }
        // Later saves reach the file, which reads back whole and without a word.
        TestLog log;
        // The next save must build on what was rescued: where the older saves were kept, the file
        // ends up with "fruit 10" and "cone (3)".
        Values expected = c.kept;
        expected["cone (3)"] = 7;
        EXPECT_EQ(reopened(keys, log), expected);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_EQ(read_bytes(file).size(), 2 * store_slots::kBlockBytes);
        // Frees the number 1, since the next case again expects its copy under that name.
        fs::remove(aside);
    }
}

}  // namespace
}  // namespace crumb
