// Faults the child mash found in the shipped scenes, each pinned where it was.

#include <gtest/gtest.h>

#include <algorithm>

#include "content_test_support.hpp"
#include "game_scripts.hpp"

namespace {

using namespace crumb;
using crumb::testing::game_scripts;

// The rightmost x of the object's collider.
float right_edge(const GameObject& obj) {
    const Collider* c = obj.get<BoxCollider>();
    float x = -1e9f;
    for (Vec2 p : c->world_outline()) x = std::max(x, p.x);
    return x;
}

// Scene5_2: "Next_pots" slides out of view to local x -6 once pressed, still pulsing.
// Parked there a sliver of its collider lay on the picture's left edge; the mash
// pressed it again in the third stage, which ran the third stage once more for a
// pot already turned over.
TEST(MashFindings, ThePotsButtonParksWhollyOffThePicture) {
    ContentStore content(CRUMB_DEFAULT_CONTENT);
    testing_support::TestWorld t(game_scripts(), &content);
    ASSERT_TRUE(t.world.open_scene("Scene5_2")) << t.world.fatal_error();
    GameObject* button = t.world.find("Next_pots");
    ASSERT_NE(button, nullptr);
    Camera& cam = t.world.main_camera();
    const float picture_left =
        cam.game_object().transform().position().x - cam.orthographic_size * cam.aspect;
    button->transform().set_local_position({-6, button->transform().local_position().y, 0});
    button->transform().set_local_scale({1.1f, 1.1f, 1});  // the pulse at its largest
    EXPECT_LT(right_edge(*button), picture_left);
}

}  // namespace
