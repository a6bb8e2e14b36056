// The hint-hand check keeps its lists of hands and of things that take a press
// between frames: hands and targets that come, go or change after it started
// must count from the next frame on.

#include <gtest/gtest.h>

#include "app/runner/hint_hand_watch.hpp"
#include "engine_fixture.hpp"

namespace crumb {
namespace {

struct WatchFixture : crumb::testing::EngineFixture {
    HintHandWatch watch;
    Sprite picture{"square", "", 1, 1};

    void play(double s) {
        const double until = world.time() + s;
        while (world.time() < until - 1e-6) {
            world.step(1.0 / 60);
            watch.frame(world);
        }
    }
    GameObject& sprite(const std::string& name, Vec3 at) {
        GameObject& o = world.create_object(name);
        o.add<SpriteRenderer>()->sprite = &picture;
        o.transform().set_position(at);
        return o;
    }
};

TEST(HintHandWatch, HandsAndTargetsThatComeGoOrChangeLaterCount) {
    WatchFixture f;
    f.sprite("bowl", {3, 0, 0}).add<BoxCollider>();
    GameObject& cloud = f.sprite("cloud", {0, 0, 0});
    f.play(1.5);
    EXPECT_EQ(f.watch.warnings(), 0);  // a plain picture is no hand

    cloud.set_tag("hint");
    f.play(1.5);
    EXPECT_EQ(f.watch.warnings(), 1);
    EXPECT_NE(f.text().find("hint hand \"cloud\""), std::string::npos) << f.text();

    // A hand made later, first without its picture; a lid made under it later still.
    GameObject& hand = f.world.create_object("hand (1)");
    hand.transform().set_position({0, -3, 0});
    f.play(1.5);
    EXPECT_EQ(f.watch.warnings(), 1);
    hand.add<SpriteRenderer>()->sprite = &f.picture;
    GameObject& lid = f.world.create_object("lid");
    lid.transform().set_position({0, -3, 0});
    f.play(0.5);
    lid.add<BoxCollider>();
    f.play(1.5);
    EXPECT_EQ(f.watch.warnings(), 1) << f.text();

    // The lid goes: the hand points at nothing again, and so does a hand whose
    // only target lost its collider.
    f.world.destroy(lid);
    GameObject& cup = f.sprite("cup", {0, 3, 0});
    auto* handle = cup.add<BoxCollider>();
    f.sprite("indicator", {0, 3, 0});
    f.play(0.5);
    f.world.destroy(*handle);
    f.play(1.5);
    EXPECT_EQ(f.watch.warnings(), 3) << f.text();
    EXPECT_NE(f.text().find("hint hand \"hand (1)\""), std::string::npos);
    EXPECT_NE(f.text().find("hint hand \"indicator\""), std::string::npos);

    // A hand destroyed is forgotten without harm.
    f.world.destroy(hand);
    f.play(1.5);
    EXPECT_EQ(f.watch.warnings(), 3);
}

}  // namespace
}  // namespace crumb
