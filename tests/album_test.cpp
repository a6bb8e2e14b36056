// The album of kept cakes: numbered PNG files beside the store, the newest 24
// kept, written whole or not at all; a folder or a disk that fails costs the
// picture, never the game or an unlock.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/album.hpp"
#include "engine_fixture.hpp"
#include "render_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace crumb;

struct TempFolder {
    TempFolder() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("crumb-album-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void touch(const std::string& name) const { std::ofstream(path / name) << "x"; }
    fs::path path;
};

std::string numbered(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "cakes-%06d.png", n);
    return name;
}

TEST(Album, KeepsTheNewestAndNumbersOnFromTheLast) {
    TempFolder f;
    std::string problem;
    auto first = album::next_picture(f.path / "cakes", "cakes", 24, problem);
    ASSERT_TRUE(first) << problem;
    EXPECT_EQ(first->filename(), numbered(1));

    for (int n = 3; n <= 26; ++n) f.touch("cakes/" + numbered(n));  // 24 of them, 1 and 2 gone
    f.touch("cakes/notes.txt");
    f.touch("cakes/cakes-00x.png");
    fs::create_directories(f.path / "cakes" / numbered(99));  // not a picture: left alone
    auto next = album::next_picture(f.path / "cakes", "cakes", 24, problem);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->filename(), numbered(27));
    const auto kept = album::pictures(f.path / "cakes", "cakes");
    ASSERT_EQ(kept.size(), 23u) << "room for the new one";
    EXPECT_EQ(kept.front().filename(), numbered(4));
    EXPECT_TRUE(fs::exists(f.path / "cakes/notes.txt"));
    EXPECT_TRUE(fs::exists(f.path / "cakes/cakes-00x.png"));
}

TEST(Album, AFolderThatCannotBeMadeKeepsNothingAndSaysWhy) {
    TempFolder f;
    f.touch("cakes");  // a file where the folder should be
    std::string problem;
    EXPECT_FALSE(album::next_picture(f.path / "cakes", "cakes", 24, problem));
    EXPECT_NE(problem.find("cakes"), std::string::npos);
}

TEST(KeptPicture, IsTheSceneAloneWrittenWholeAndAFailureCostsOnlyThePicture) {
    crumb::testing::RenderFixture fx;
    TempFolder f;
    WorldConfig config;
    config.save_folder = f.path.string();
    World world(fx.log, fx.store, fx.backend, fx.registry, nullptr, config);
    Sprite square = fx.picture("square", 2, 2);
    GameObject& o = world.create_object("cake");
    auto* r = o.add<SpriteRenderer>();
    r->sprite = &square;
    r->color = {1, 0, 0, 1};
    fx.store.set_int("bonus heart", 1);

    ASSERT_TRUE(world.keep_picture("cakes", 24));
    const fs::path kept = f.path / "cakes" / numbered(1);
    crumb::testing::Picture p(kept.string());
    ASSERT_TRUE(p.loaded()) << fx.out.str();
    EXPECT_TRUE(p.at(p.width() / 2, p.height() / 2).near(crumb::testing::kRed));
    EXPECT_FALSE(fs::exists(kept.string() + ".part"));

    // The next file's place is taken by a folder: the write fails, nothing half
    // written stays, the game and its store go on.
    fs::create_directories(f.path / "cakes" / numbered(2));
    EXPECT_FALSE(world.keep_picture("cakes", 24));
    EXPECT_NE(fx.out.str().find("warning: could not keep the picture"), std::string::npos)
        << fx.out.str();
    EXPECT_FALSE(fs::exists((f.path / "cakes" / numbered(2)).string() + ".part"));
    EXPECT_EQ(fx.store.get_int("bonus heart", 0), 1);

    // No album can be made: no picture, one warning.
    TempFolder blocked;
    blocked.touch("cakes");
    WorldConfig bad;
    bad.save_folder = blocked.path.string();
    World nowhere(fx.log, fx.store, fx.backend, fx.registry, nullptr, bad);
    EXPECT_FALSE(nowhere.keep_picture("cakes", 24));
    EXPECT_NE(fx.out.str().find("warning: no picture kept in the album \"cakes\""),
              std::string::npos);
}

TEST(KeptPicture, NoneWithoutDrawing) {
    crumb::testing::EngineFixture fx;  // the headless machine draws nothing
    EXPECT_FALSE(fx.world.keep_picture("cakes", 24));
}

}  // namespace
