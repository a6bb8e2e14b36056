// Dragging with the pointer: following, snapping back and the press/release extras.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/drag.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace {

// Extras as a scene registers them for its own objects, with the mixed tests the
// game relies on: "things" is a name on press and a tag on release, "things2" a tag
// on press and a name on release.
void show(Context& c, std::string_view n) {
    SharedClass::enable_Rnderer(c, n);
}
void hide(Context& c, std::string_view n) {
    SharedClass::disable_Rnderer(c, n);
}
using drag_extras::Test;
using drag_extras::When;
// Each row gives the moment, whether the text is compared with the object's name or its tag, the
// text, and what to do on a match.
constexpr drag_extras::Extra kSceneExtras[] = {
    {When::Press, Test::Tag, "cones11", [](Context& c) { SharedClass::play_sound(c, "dragging"); }},
    {When::Press, Test::Name, "things", [](Context& c) { show(c, "indicator1"); }},
    {When::Press, Test::Tag, "things2",
     [](Context& c) {
         // Leaves indicator2 as the only one of the three showing, whatever an earlier press had
         // shown.
         SharedClass::play_sound(c, "click5");
         show(c, "indicator2");
         hide(c, "indicator1");
         hide(c, "indicator3");
     }},
    {When::Release, Test::Tag, "cones11",
     [](Context& c) { SharedClass::stop_sound(c, "dragging"); }},
    {When::Release, Test::Tag, "things", [](Context& c) { hide(c, "indicator1"); }},
    {When::Release, Test::Name, "things2",
     [](Context& c) {
         SharedClass::play_sound(c, "click5");
         hide(c, "indicator2");
         hide(c, "indicator1");
         hide(c, "indicator3");
     }},
};
// Another scene's extras never apply in this one.
constexpr drag_extras::Extra kOtherSceneExtras[] = {
    {When::Press, Test::Tag, "cones11", [](Context& c) { SharedClass::play_sound(c, "click5"); }},
};

// Tests build their objects, add the drag script themselves and then feed the pointer one frame at
// a time; what happened is read from positions, renderers and the sound lines in the log.
struct DragTest : crumb::testing::EngineFixture, ::testing::Test {
    DragTest() {
        // The manager is one instance shared by the whole process, so a start position stored by
        // an earlier test would otherwise still be there.
        GameManager::reset_for_new_run();
        // The sound checks count lines in the log, which need this trace turned on.
        log.enable_traces("sound");
        // Extras are filed under a scene's name. Both tables answer a press on the tag cones11, so
        // a click5 heard from a cone would show that the other scene's table was applied.
        drag_extras::add(registry, world.scene_name(), kSceneExtras);
        drag_extras::add(registry, "SomeOtherScene", kOtherSceneExtras);
    }
    // Gives the object a box one unit wide, so a press up to half a unit from its centre still
    // hits it. It does not move until a test adds a drag script.
    GameObject& draggable(const std::string& name, Vec3 at, const std::string& tag = "") {
        GameObject& o = world.create_object(name);
        o.transform().set_position(at);
        o.add<BoxCollider>()->size = {1, 1};
        if (!tag.empty()) o.set_tag(tag);
        return o;
    }
    GameObject& sound_object(const std::string& name) {
        GameObject& o = world.create_object(name);
        o.add<AudioSource>();
        return o;
    }
    Vec3 screen(Vec3 w) { return world.main_camera().world_to_screen(w); }
    // Plays exactly one frame. The point is given in world units and turned into screen pixels
    // through the camera, as the world expects its pointer. A press or release should be true for
    // one call only, while held lasts from the press to the frame before the release.
    void pointer(Vec3 world_point, bool held, bool pressed, bool released) {
        PointerState p;
        p.position = screen(world_point);
        p.held = held;
        p.pressed = pressed;
        p.released = released;
        world.set_pointer(p);
        world.step(1.0 / 60);
    }
    // Press at `from`, move through `via`, release there.
    void drag(Vec3 from, Vec3 via) {
        // Three frames: press, one jump straight to the new place, and a release there with the
        // pointer no longer held.
        pointer(from, true, true, false);
        pointer(via, true, false, false);
        pointer(via, false, false, true);
    }
};

TEST_F(DragTest, FollowsWithTheGrabOffsetAndSnapsBack) {
    GameObject& milk = draggable("Milk1", {2, 1, 0.5f});
    world.add_script<Drag>(milk);
    frames(1);
    // The pointer lands 0.25 right of and above the centre, and the object keeps that distance:
    // with the pointer at (4.25, -1.75) it must stand at (4, -2), not jump under the finger.
    pointer({2.25f, 1.25f, 0}, true, true, false);  // grabbed off-centre
    EXPECT_FALSE(world.cursor_visible());
    pointer({4.25f, -1.75f, 0}, true, false, false);
    Vec3 p = milk.transform().position();
    EXPECT_NEAR(p.x, 4, 1e-3);
    EXPECT_NEAR(p.y, -2, 1e-3);
    EXPECT_NEAR(p.z, 0.5, 1e-3);  // depth rides on the offset
    pointer({4.25f, -1.75f, 0}, false, false, true);
    EXPECT_EQ(milk.transform().position(), Vec3(2, 1, 0.5f));
    EXPECT_TRUE(world.cursor_visible());
    // The start position is kept in the shared manager, with its depth, and stays readable after
    // the release.
    EXPECT_EQ(GameManager::Instance().is_old_position, Vec3(2, 1, 0.5f));
}

TEST_F(DragTest, PlainDragStaysWhereItIsDropped) {
    GameObject& apple = draggable("apple", {0, 0, 0});
    world.add_script<drag_fruits>(apple);
    frames(1);
    // Grabbed at its very centre, so the offset is zero and it ends exactly where the pointer let
    // go.
    drag({0, 0, 0}, {3, 2, 0});
    EXPECT_EQ(apple.transform().position(), Vec3(3, 2, 0));
    EXPECT_TRUE(world.cursor_visible());
}

// The picture shows x -7.5 to 7.5 and y -5 to 5; past it (the bars of a wider
// screen, or off the window) a dropped piece would be out of reach for good.
TEST_F(DragTest, PlainDragLetGoOffThePictureComesBackInsideItsEdge) {
    GameObject& apple = draggable("apple", {6, 4, 0});
    world.add_script<drag_fruits>(apple);
    frames(1);
    // Dropped at (8.6, 5.5), beyond both edges, it is brought back to 0.3 inside them: 7.5 - 0.3 =
    // 7.2 across and 5 - 0.3 = 4.7 up.
    drag({6, 4, 0}, {8.6f, 5.5f, 0});
    EXPECT_NEAR(apple.transform().position().x, 7.2, 1e-4);
    EXPECT_NEAR(apple.transform().position().y, 4.7, 1e-4);
    // Starts from where the last drop left the piece, or the press would miss it, and checks the
    // opposite corner.
    drag({7.2f, 4.7f, 0}, {-9, -6, 0});
    EXPECT_NEAR(apple.transform().position().x, -7.2, 1e-4);
    EXPECT_NEAR(apple.transform().position().y, -4.7, 1e-4);
}

TEST_F(DragTest, PickingAnotherObjectOverwritesTheStoredStart) {
    GameObject& a = draggable("a", {-3, 0, 0});
    GameObject& b = draggable("b", {3, 0, 0});
    world.add_script<Drag>(a);
    world.add_script<Drag>(b);
    frames(1);
    // The first object has already snapped back when the second is picked, so overwriting the one
    // stored start from (-3, 0, 0) to (3, 0, 0) does not disturb it.
    drag({-3, 0, 0}, {0, 3, 0});
    drag({3, 0, 0}, {0, -3, 0});
    EXPECT_EQ(GameManager::Instance().is_old_position, Vec3(3, 0, 0));
    EXPECT_EQ(a.transform().position(), Vec3(-3, 0, 0));
}

TEST_F(DragTest, ExtrasFollowNameOnPressAndTagOnRelease) {
    for (const char* s : {"click", "click5", "dragging"}) sound_object(s);
    for (const char* h : {"indicator1", "indicator2", "indicator3"})
        world.create_object(h).add<SpriteRenderer>()->set_enabled(false);
    // Named "things" (press extra) without the tag "things" (no release extra).
    GameObject& things = draggable("things", {0, 0, 0}, "jar");
    world.add_script<Drag>(things);
    frames(1);
    pointer({0, 0, 0}, true, true, false);
    EXPECT_TRUE(world.find("indicator1")->get<SpriteRenderer>()->enabled());
    pointer({0, 0, 0}, false, false, true);
    // Still showing after the release, because the release row for "things" compares the tag, and
    // this object's tag is "jar".
    EXPECT_TRUE(world.find("indicator1")->get<SpriteRenderer>()->enabled());

    // Tagged "things2": press shows indicator2; only the name "things2" hides on release.
    GameObject& jar = draggable("jar", {3, 3, 0}, "things2");
    world.add_script<Drag>(jar);
    frames(1);
    drag({3, 3, 0}, {1, 1, 0});
    EXPECT_TRUE(world.find("indicator2")->get<SpriteRenderer>()->enabled());
    // Hidden by the press on the second object, not by a release: it was left showing by the first
    // half of the test.
    EXPECT_FALSE(world.find("indicator1")->get<SpriteRenderer>()->enabled());
    // One from the press. The release row would play it again, but it asks for the name "things2"
    // and this object is called "jar".
    EXPECT_EQ(count("sound: play click5"), 1);
}

TEST_F(DragTest, ConeTagPlaysAndStopsTheDraggingSound) {
    for (const char* s : {"click", "click5", "dragging"}) sound_object(s);
    GameObject& cone = draggable("cone (2)", {0, 0, 0}, "cones11");
    world.add_script<Drag>(cone);
    frames(1);
    drag({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(count("sound: play dragging"), 1);
    EXPECT_EQ(count("sound: stop dragging"), 1);
    // This text is also the beginning of a click5 line, so the count stands for the plain click
    // only together with the zero checked next. No extra plays it; it comes with the drag itself.
    EXPECT_EQ(count("sound: play click"), 1);
    EXPECT_EQ(count("sound: play click5"), 0);
}

TEST_F(DragTest, RemovedDragStopsFollowingAndSkipsTheRelease) {
    GameObject& egg = draggable("egg", {0, 0, 0});
    world.add_script<Drag>(egg);
    frames(1);
    pointer({0, 0, 0}, true, true, false);
    SharedClass::DestroyDrag(world, egg);
    pointer({2, 2, 0}, true, false, false);  // the removal lands at the end of this frame
    // Read after the frame in which the removal takes effect, since the object may still have
    // followed the pointer during it. From here on it must not move.
    Vec3 held = egg.transform().position();
    pointer({4, 4, 0}, true, false, false);
    // With the script still in place this release would send the egg back to (0, 0, 0).
    pointer({4, 4, 0}, false, false, true);
    EXPECT_EQ(egg.transform().position(), held);  // no more following, no snap-back
    EXPECT_EQ(egg.get<Drag>(), nullptr);
}

TEST_F(DragTest, AddDragMakesANamedObjectDraggable) {
    GameObject& cap = draggable("cap", {1, 1, 0});
    // Takes the object's name rather than the object, and the press below works as with a script
    // added by hand.
    SharedClass::AddDrag(world, "cap");
    frames(1);
    pointer({1, 1, 0}, true, true, false);
    pointer({2, 2, 0}, true, false, false);
    EXPECT_EQ(cap.transform().position(), Vec3(2, 2, 0));
}

TEST_F(DragTest, RotatTurnsOuterShirtsKeepingItsAngleToThePointer) {
    GameObject& shirts = world.create_object("outerShirts");
    shirts.transform().set_local_euler_angles({0, 0, 30});
    world.add_script<Rotat>(world.create_object("turner"));
    frames(1);
    pointer({3, 0, 0}, true, true, false);  // anywhere on screen starts a turn
    // The press alone turns nothing: the pointer is at 0 degrees from the centre and the shirts at
    // 30, and that difference of 30 is what the turn keeps.
    EXPECT_NEAR(shirts.transform().euler_angles().z, 30, 1e-3);
    pointer({0, 3, 0}, true, false, false);  // a quarter turn round the centre
    // The pointer is now at 90 degrees, so 90 + 30 = 120.
    EXPECT_NEAR(shirts.transform().euler_angles().z, 120, 1e-2);
}

TEST_F(DragTest, StopRotateKeepsTheChildUprightUnderATurningParent) {
    GameObject& parent = world.create_object("parent");
    GameObject& child = world.create_object("child", &parent);
    // One unit to the side, so the parent's quarter turn carries the child from (1, 0) to (0, 1).
    // The position shows that the parent's turn still moves it, while its own angle is held at
    // zero.
    child.transform().set_local_position({1, 0, 0});
    world.add_script<stopRotate>(child);
    parent.transform().set_local_euler_angles({0, 0, 90});
    frames(1);
    EXPECT_NEAR(std::fmod(child.transform().euler_angles().z + 360, 360), 0, 1e-3);
    EXPECT_NEAR(child.transform().position().y, 1, 1e-4);
}

}  // namespace
