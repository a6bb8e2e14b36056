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

TEST(KeptPicture, IsTheCakeAloneWrittenWholeAndAFailureCostsOnlyThePicture) {
    using crumb::testing::kBlack;
    using crumb::testing::kBlue;
    using crumb::testing::kGreen;
    using crumb::testing::kRed;
    crumb::testing::RenderFixture fx;
    TempFolder f;
    WorldConfig config;
    config.save_folder = f.path.string();
    SimulatedAdNetworks ads;
    World world(fx.log, fx.store, fx.backend, fx.registry, nullptr, ads, config);
    world.main_camera().background = {0, 0, 0, 1};
    Sprite square = fx.picture("square", 2, 2);
    Sprite small = fx.picture("square", 0.6f, 0.6f);
    auto sprite = [&](const char* name, GameObject* parent, crumb::Vec3 at, const Sprite& pic,
                      crumb::Color color) -> GameObject& {
        GameObject& o = world.create_object(name, parent);
        o.transform().set_position(at);
        auto* r = o.add<SpriteRenderer>();
        r->sprite = &pic;
        r->color = color;
        r->sorting_order = 1;
        return o;
    };
    GameObject& cake = sprite("cake", nullptr, {}, square, {1, 0, 0, 1});
    sprite("cherry", &cake, {0, 0.6f, 0}, small, {0, 0, 1, 1});  // put on by the child
    // Its plate runs past the bottom of the frame; a tree not chosen waits above it.
    Sprite plate_picture = fx.picture("square", 5, 0.8f);
    sprite("plate", &cake, {0, -5.2f, 0}, plate_picture, {1, 1, 0, 1});
    sprite("waiting tree", &cake, {0, 8, 0}, square, {0, 0, 1, 1});
    sprite("side bar", nullptr, {-2.2f, 0, 0}, small, {0, 1, 0, 1});
    // The celebration: sparkles beside the cake and a canvas over everything.
    GameObject& sparkles = world.create_object("sparkles");
    sparkles.transform().set_position({2.2f, 0, 0});
    auto* ps = sparkles.add<crumb::ParticleSystem>();
    ps->start_color = {0, 1, 0, 1};
    ps->burst = 60;
    ps->rate = 0;
    ps->speed = 0.01f;
    ps->size = 0.6f;
    ps->lifetime = 5;
    ps->play();
    GameObject& canvas = world.create_object("canvas");
    canvas.add<crumb::Canvas>();
    GameObject& veil = world.create_object("veil", &canvas);
    veil.add<crumb::UIRect>()->size = {4000, 4000};
    veil.add<crumb::UIImage>()->color = {0, 1, 0, 1};
    world.step(1.0 / 60);
    fx.backend.draw_frame(world);
    fx.store.set_int("bonus heart", 1);
    const crumb::Vec3 camera_at = world.main_camera().game_object().transform().position();

    ASSERT_TRUE(world.keep_picture("cakes", 24, cake));
    const fs::path kept = f.path / "cakes" / numbered(1);
    crumb::testing::Picture p(kept.string());
    ASSERT_TRUE(p.loaded()) << fx.out.str();
    // Cut to the cake, whole plate and all (x -2.5 to 2.5, y -5.6 to 1), with a
    // margin of a twenty-fifth of its height all round, and as big as the frame.
    const float margin = 0.04f * 6.6f, left = -2.5f - margin, top = 1 + margin;
    const float per_unit = static_cast<float>(p.height()) / (6.6f + 2 * margin);
    EXPECT_NEAR(static_cast<float>(p.width()) / static_cast<float>(p.height()),
                (5 + 2 * margin) / (6.6f + 2 * margin), 0.02f);
    EXPECT_GE(p.height(), 195) << "as big as the frame holds it (200 high)";
    const auto at = [&](crumb::Vec3 point) {
        return p.at(static_cast<int>((point.x - left) * per_unit),
                    static_cast<int>((top - point.y) * per_unit));
    };
    EXPECT_TRUE(at({0, -0.6f, 0}).near(kRed)) << at({0, -0.6f, 0});
    EXPECT_TRUE(at({0, 0.6f, 0}).near(kBlue)) << "what hangs from the cake comes along";
    EXPECT_TRUE(at({-2.3f, -5.5f, 0}).near({255, 255, 0})) << "the whole plate";
    EXPECT_EQ(at({0, 1 + margin / 2, 0}), kBlack) << "a margin over the cake";
    EXPECT_EQ(at({0, -5.6f - margin / 2, 0}), kBlack) << "and under the plate";
    EXPECT_EQ(at({-2.2f, 0, 0}), kBlack) << "the side bar stays out";
    EXPECT_EQ(at({2.2f, 0, 0}), kBlack) << "the sparkles stay out";
    // The camera is back where the game had it.
    EXPECT_FLOAT_EQ(world.main_camera().game_object().transform().position().x, camera_at.x);
    EXPECT_FLOAT_EQ(world.main_camera().game_object().transform().position().y, camera_at.y);
    EXPECT_FLOAT_EQ(world.main_camera().orthographic_size, 5);
    EXPECT_FALSE(fs::exists(kept.string() + ".part"));
    // The sparkles go on for the child, undisturbed by the picture.
    veil.set_active(false);
    world.step(1.0 / 60);
    fx.backend.draw_frame(world);
    const std::string frame = (f.path / "frame.png").string();
    ASSERT_TRUE(fx.backend.save_png(frame));
    crumb::testing::Picture after(frame);
    const crumb::Vec3 s = world.main_camera().world_to_screen({2.2f, 0, 0});
    EXPECT_TRUE(
        after.at(static_cast<int>(s.x), after.height() - static_cast<int>(s.y)).near(kGreen, 30));

    // The next file's place is taken by a folder: the write fails, nothing half
    // written stays, the game and its store go on.
    fs::create_directories(f.path / "cakes" / numbered(2));
    EXPECT_FALSE(world.keep_picture("cakes", 24, cake));
    EXPECT_NE(fx.out.str().find("warning: could not keep the picture"), std::string::npos)
        << fx.out.str();
    EXPECT_FALSE(fs::exists((f.path / "cakes" / numbered(2)).string() + ".part"));
    EXPECT_EQ(fx.store.get_int("bonus heart", 0), 1);

    // No album can be made: no picture, one warning.
    TempFolder blocked;
    blocked.touch("cakes");
    WorldConfig bad;
    bad.save_folder = blocked.path.string();
    SimulatedAdNetworks nowhere_ads;
    World nowhere(fx.log, fx.store, fx.backend, fx.registry, nullptr, nowhere_ads, bad);
    EXPECT_FALSE(nowhere.keep_picture("cakes", 24, cake));
    EXPECT_NE(fx.out.str().find("warning: no picture kept in the album \"cakes\""),
              std::string::npos);
}

TEST(KeptPicture, NoneWithoutDrawing) {
    crumb::testing::EngineFixture fx;  // the headless machine draws nothing
    EXPECT_FALSE(fx.world.keep_picture("cakes", 24, fx.world.create_object("cake")));
}

}  // namespace
