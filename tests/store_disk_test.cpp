// Saves on a small disk of their own (a tmpfs): an unlock earned once the disk is
// full is on it after the game ends, and one earned while the disk is read-only is
// kept and written by the next start that can. Mounting needs root (or
// CAP_SYS_ADMIN); elsewhere these tests are skipped, saying why.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/file_store.hpp"

namespace crumb {
namespace {

namespace fs = std::filesystem;

struct TestLog : Log {
    std::vector<std::string> errors;
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

struct GameRun {
    int status = -1;
    std::string out;
};

class StoreDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "crumb_disk_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        disk = dir / "disk";
        pending = dir / "run";
        fs::create_directory(disk);
        ASSERT_EQ(::mkdir(pending.c_str(), 0700), 0);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            const std::string why = std::strerror(errno);
            fs::remove_all(dir);
            dir.clear();
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << why
                         << "; needs root or CAP_SYS_ADMIN): the full and read-only disk "
                            "cases are not tested";
        }
        mounted = true;
        prefs = disk / "prefs.json";
    }
    void TearDown() override {
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        if (!dir.empty()) fs::remove_all(dir);
    }

    void remount(bool read_only) {
        ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | (read_only ? MS_RDONLY : 0),
                          "size=256k"),
                  0)
            << std::strerror(errno);
    }

    // Fills every free block of the disk; afterwards not even one byte more fits.
    void fill_disk() {
        int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        while (::write(fd, "x", 1) > 0) {
        }
        ASSERT_EQ(errno, ENOSPC);
        ::close(fd);
        std::ofstream probe(disk / "probe");
        probe << std::string(4096, 'y') << std::flush;
        ASSERT_FALSE(probe) << "the disk still takes a new file";
    }

    // The game itself, with its saves on the disk and its pending saves in `pending`.
    GameRun crumb(const std::string& args) {
        const std::string cmd = "XDG_RUNTIME_DIR='" + pending.string() + "' " + CRUMB_BINARY +
                                " --headless --prefs '" + prefs.string() + "' " + args +
                                " 2>&1 </dev/null";
        GameRun r;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        const int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    // What is on the disk itself, leaving pending saves aside.
    int on_disk(const std::string& key) {
        TestLog log;
        FileStore store(prefs, log, {});
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        return store.get_int(key);
    }

    fs::path dir, disk, pending, prefs;
    bool mounted = false;
};

TEST_F(StoreDiskTest, AnUnlockEarnedOnAFullDiskIsOnItAfterTheGameEnds) {
    // An existing player's file, as earlier versions of the game wrote it.
    std::ofstream(prefs) << "{\n  \"fruit 10\": 1\n}\n";
    ASSERT_EQ(crumb("--seconds 0.1").status, 0);
    fill_disk();

    const std::string script =
        std::string(CRUMB_DEFAULT_CONTENT) + "/scenarios/rewarded_unlock.txt";
    const GameRun run = crumb("--trace ads --script '" + script + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_NE(run.out.find("ads: vidnet video finished"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;

    EXPECT_EQ(on_disk("bonus heart"), 1);
    EXPECT_EQ(on_disk("fruit 10"), 1);
    EXPECT_TRUE(fs::is_empty(pending));
}

// Saves that outgrow half their slot make a larger file while the disk has room;
// on a full disk they still go into the slots they have.
TEST_F(StoreDiskTest, SavesOutgrowingTheirRoomOnAFullDiskStillFitInPlace) {
    TestLog log;
    std::vector<std::string> keys;
    {
        FileStore store(prefs, log, {pending});
        for (int i = 0; i < 40; ++i) {
            keys.push_back("a rather long item name, number " + std::to_string(i));
            store.set_int(keys.back(), 1);
        }
        ASSERT_EQ(fs::file_size(prefs), 8192u);
        fill_disk();
        for (int i = 40; i < 80; ++i) {
            keys.push_back("a rather long item name, number " + std::to_string(i));
            store.set_int(keys.back(), 1);
        }
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(fs::file_size(prefs), 8192u);
    for (const std::string& key : keys) EXPECT_EQ(on_disk(key), 1) << key;
}

TEST_F(StoreDiskTest, AnUnlockEarnedWhileTheDiskIsReadOnlyIsSavedByTheNextStartThatCan) {
    {
        TestLog log;
        FileStore store(prefs, log, {pending});
        store.set_int("fruit 10", 1);
        remount(true);
        store.set_int("bonus heart", 1);
        EXPECT_EQ(store.get_int("bonus heart"), 1);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find(prefs.string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("Read-only file system"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(pending.string()), std::string::npos) << log.errors[0];
        store.flush();  // the game's end: still read-only
    }
    EXPECT_EQ(on_disk("bonus heart"), 0);
    {
        // A start that cannot save either still has the unlock.
        TestLog log;
        FileStore store(prefs, log, {pending});
        EXPECT_EQ(store.get_int("bonus heart"), 1);
        EXPECT_EQ(store.get_int("fruit 10"), 1);
    }
    remount(false);
    {
        TestLog log;
        FileStore store(prefs, log, {pending});
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
    EXPECT_EQ(on_disk("bonus heart"), 1);
    EXPECT_EQ(on_disk("fruit 10"), 1);
    EXPECT_TRUE(fs::is_empty(pending)) << "the pending saves were not cleared";
}

}  // namespace
}  // namespace crumb
