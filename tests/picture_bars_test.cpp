// A screen wider than the game's 3:2 shows bars beside the picture. Nothing is drawn
// there, so a press on a bar must not reach what is parked just off the picture,
// such as a "next" button waiting to slide in (found by the child mash: a tap on
// the bar skipped the whole ingredients scene).

#include <gtest/gtest.h>

#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/null_backend.hpp"
#include "engine_fixture.hpp"

using namespace crumb;

namespace {

// 1600 x 800: the 1200 x 800 picture in the middle, bars of 200 pixels (1.25 world
// units) on either side.
class WideScreen : public NullBackend {
public:
    Vec2 screen_size() const override { return {1600, 800}; }
};

class Presses : public ScriptOf<Presses> {
public:
    static constexpr const char* kClassName = "Presses";
    static void describe(ScriptTable<Presses>&) {}
    void on_pointer_down() override { ++downs; }
    int downs = 0;
};

struct BarsTest : ::testing::Test {
    std::ostringstream out;
    StreamLog log{out};
    crumb::testing::MapStore store;
    WideScreen backend;
    ScriptRegistry registry;
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, nullptr, ads};
    int clicks = 0;

    Presses& box_at(const char* name, Vec3 at) {
        GameObject& o = world.create_object(name);
        o.transform().set_position(at);
        o.add<BoxCollider>()->size = {1, 1};
        return *world.add_script<Presses>(o);
    }
    void ui_button_at(float canvas_x) {
        GameObject& canvas = world.create_object("canvas");
        canvas.add<Canvas>();
        GameObject& next = world.create_object("next", &canvas);
        next.transform().set_local_position({canvas_x, 0, 0});
        next.add<UIRect>()->size = {80, 80};
        next.add<UIButton>()->add_listener([this] { ++clicks; });
    }
    void tap_world(Vec3 at) {
        Vec3 s = world.main_camera().world_to_screen(at);
        world.set_pointer({s, true, true, false});
        world.step(1.0 / 60);
        world.set_pointer({s, false, false, true});
        world.step(1.0 / 60);
    }
    void tap_screen(Vec3 s) {
        world.set_pointer({s, true, true, false});
        world.step(1.0 / 60);
        world.set_pointer({s, false, false, true});
        world.step(1.0 / 60);
    }
};

TEST_F(BarsTest, APressOnABarReachesNoColliderParkedBehindIt) {
    Presses& parked = box_at("next", {8.2f, 0, 0});  // off the picture, under the bar
    Presses& inside = box_at("milk", {7.2f, 0, 0});  // 6.7 to 7.7: partly on the bar
    world.step(1.0 / 60);
    tap_world({8.2f, 0, 0});
    EXPECT_EQ(parked.downs, 0);
    tap_world({7.2f, 0, 0});
    EXPECT_EQ(inside.downs, 1);
    tap_world({7.5f, 0, 0});  // the very edge of the picture still counts
    EXPECT_EQ(inside.downs, 2);
}

TEST_F(BarsTest, APressOnABarReachesNoUIButtonParkedBehindIt) {
    ui_button_at(460);  // the canvas is 800 units wide: 60 units past its right edge
    world.step(1.0 / 60);
    // 1200 / 800 pixels a canvas unit, centred on the 1600-pixel screen.
    tap_screen({800 + 460 * 1.5f, 400, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(BarsTest, AButtonOnThePictureStillClicks) {
    ui_button_at(360);
    world.step(1.0 / 60);
    tap_screen({800 + 360 * 1.5f, 400, 0});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
