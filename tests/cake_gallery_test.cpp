// The main menu's gallery of kept cakes: the newest first, arrows between them,
// a file that is not a picture left out, an empty album shown as an empty plate,
// and a way back to the menu.

#include <gtest/gtest.h>

#include <fstream>

#include "game/shell/cake_gallery.hpp"
#include "shipped_scene.hpp"

namespace {

using crumb::GameObject;
using crumb::testing::ShippedScene;

// A PNG as far as its header goes, which is what the album reads of it.
void write_png_header(const std::filesystem::path& file, int width = 300, int height = 200) {
    unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                              0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // The width and the height, big-endian, from byte 16 on.
    for (int i = 0; i < 4; ++i) {
        head[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        head[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
}

bool active(ShippedScene& s, const char* name) {
    return s.object(name).active_in_hierarchy();
}

TEST(CakeGallery, ShowsTheKeptCakesNewestFirstAndGoesBackToTheMenu) {
    ShippedScene s("MainScene11");
    ASSERT_TRUE(s.opened);
    const auto album = s.dir / "cakes";
    std::filesystem::create_directories(album);
    write_png_header(album / "cakes-000001.png");
    write_png_header(album / "cakes-000002.png", 400, 500);  // a tall cake, cut to itself
    std::ofstream(album / "cakes-000003.png") << "not a picture";
    // The play button wakes after the menu's opening.
    ASSERT_TRUE(s.until([&] { return s.world().find("play button") != nullptr; }, 20));
    s.seconds(1);
    auto* gallery = s.world().find_script<CakeGallery>();
    ASSERT_TRUE(gallery);

    const auto banners = [&] { return s.session->ads().visible().banners.size(); };
    ASSERT_TRUE(s.until([&] { return banners() > 0; }, 20)) << "the menu's banner";

    s.tap("gallery button");
    EXPECT_TRUE(active(s, "GalleryCanvas"));
    s.seconds(1);
    EXPECT_EQ(banners(), 0u) << "the banner would lie over the cakes and take presses";
    ASSERT_EQ(gallery->count(), 2u) << "the file that is not a picture is left out";
    auto* image = s.object("gallery picture").get<crumb::UIImage>();
    EXPECT_EQ(image->sprite->name, "cakes-000002.png");
    // Each cake at its own shape, as big as the frame's window (510 x 340) holds it.
    const auto shown = [&] { return s.object("gallery picture").get<crumb::UIRect>()->size; };
    EXPECT_FLOAT_EQ(shown().x, 272);
    EXPECT_FLOAT_EQ(shown().y, 340);
    EXPECT_TRUE(active(s, "gallery previous"));
    s.tap("gallery previous");
    EXPECT_EQ(image->sprite->name, "cakes-000001.png");
    EXPECT_FLOAT_EQ(shown().x, 510);
    EXPECT_FLOAT_EQ(shown().y, 340);
    s.tap("gallery previous");
    EXPECT_EQ(image->sprite->name, "cakes-000002.png") << "round again";

    // Under the gallery the menu takes no press: the play button stays where it is.
    s.tap("play button");
    s.seconds(1);
    EXPECT_EQ(s.world().scene_name(), "MainScene11");
    s.tap("gallery close");
    EXPECT_FALSE(active(s, "GalleryCanvas"));
    s.seconds(1);
    EXPECT_EQ(banners(), 1u) << "the menu's banner comes back";
    s.tap("play button");
    s.seconds(1);
    EXPECT_EQ(s.world().scene_name(), "LoadingScene");
}

TEST(CakeGallery, AnEmptyAlbumShowsAnEmptyPlateAndNoArrows) {
    ShippedScene s("MainScene11");
    ASSERT_TRUE(s.opened);
    // Opened before the menu asks for its banner: the banner stays away all the same.
    s.seconds(0.2);
    s.tap("gallery button");
    s.seconds(3);
    EXPECT_TRUE(s.session->ads().visible().banners.empty());
    EXPECT_TRUE(active(s, "gallery empty plate"));
    EXPECT_FALSE(active(s, "gallery picture"));
    EXPECT_FALSE(active(s, "gallery previous"));
    EXPECT_FALSE(active(s, "gallery following"));
}

}  // namespace
