// A dragged thing meets what lies on the way its finger went, whatever the frame
// rate: the colouring cones count the tiles their tip enters, and a slow phone or
// a quick child must not leave tiles behind.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "game/flow/game_manager.hpp"
#include "game/toolkit/drag.hpp"

using namespace crumb;

namespace {

// Counts each tile once, as the cones do: the tile it enters stops taking contacts.
class TileCounter : public ScriptOf<TileCounter> {
public:
    static constexpr const char* kClassName = "TileCounter";
    static void describe(ScriptTable<TileCounter>&) {}
    void on_trigger_enter(Collider& other) override {
        met.push_back(other.game_object().name());
        if (auto* box = other.game_object().get<BoxCollider>()) box->set_enabled(false);
    }
    std::vector<std::string> met;
};

// Carries the cone off the moment its tip meets "tile 2", as a cone at its count
// is taken from the finger.
class CarryOffAtTile2 : public ScriptOf<CarryOffAtTile2> {
public:
    static constexpr const char* kClassName = "CarryOffAtTile2";
    static void describe(ScriptTable<CarryOffAtTile2>&) {}
    void on_trigger_enter(Collider& other) override {
        if (other.game_object().name() == "tile 2") transform().set_position({0, 3, 0});
    }
};

struct Point {
    float x, y;
};

constexpr float kTip = 0.4f, kTile = 0.3f, kCell = 0.45f;

// One world per stroke.
struct Rig : crumb::testing::EngineFixture {
    Rig() { GameManager::reset_for_new_run(); }

    void tile(const std::string& name, float x, float y) {
        GameObject& t = world.create_object(name);
        t.transform().set_position({x, y, 0});
        t.add<BoxCollider>()->size = {kTile, kTile};
    }
    // The cone: a small trigger tip that follows the finger.
    TileCounter& cone(Point at) {
        GameObject& c = world.create_object("cone");
        c.transform().set_position({at.x, at.y, 0});
        auto* tip = c.add<BoxCollider>();
        tip->size = {kTip, kTip};
        tip->is_trigger = true;
        world.add_script<Drag>(c);
        return *world.add_script<TileCounter>(c);
    }
    void pointer(Point w, bool held, bool pressed, bool released, double dt) {
        PointerState p;
        p.position = world.main_camera().world_to_screen({w.x, w.y, 0});
        p.held = held;
        p.pressed = pressed;
        p.released = released;
        world.set_pointer(p);
        world.step(dt);
    }
    // The finger goes through `corners`, each leg taking `leg_seconds`, read once a
    // frame at `fps`, then lets go.
    void stroke(const std::vector<Point>& corners, const std::vector<double>& leg_seconds,
                int fps) {
        const double dt = 1.0 / fps;
        pointer(corners.front(), true, true, false, dt);
        for (std::size_t leg = 0; leg + 1 < corners.size(); ++leg) {
            const int frames_of_leg = static_cast<int>(std::lround(leg_seconds[leg] * fps));
            const Point a = corners[leg], b = corners[leg + 1];
            for (int k = 1; k <= frames_of_leg; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(frames_of_leg);
                pointer({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, true, false, false, dt);
            }
        }
        pointer(corners.back(), false, false, true, dt);
    }
};

// Three rows of eight tiles and a serpentine stroke along them, each row crossed
// in 0.3 s (about 17 units a second: a quick child's scribble). At 20 frames a
// second the tip jumps 0.83 a frame, more than tip and tile together (0.7), so
// tested only where it lands it would leave tiles behind.
TEST(DragSweep, OneStrokeMeetsTheSameTilesInTheSameOrderAtEveryFrameRate) {
    const float rows[] = {0.f, -0.9f, -1.8f};
    std::vector<std::string> serpentine;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 8; ++k) {
            const int i = r % 2 == 0 ? k : 7 - k;
            serpentine.push_back("tile " + std::to_string(r) + "," + std::to_string(i));
        }
    const std::vector<Point> corners = {{-2.5f, 0},     {2.5f, 0},      {2.5f, -0.9f},
                                        {-2.5f, -0.9f}, {-2.5f, -1.8f}, {2.5f, -1.8f}};
    const std::vector<double> legs = {0.3, 0.1, 0.3, 0.1, 0.3};

    for (int fps : {10, 20, 30, 60, 120}) {
        SCOPED_TRACE("fps " + std::to_string(fps));
        Rig rig;
        // Made from the far end first, so the order of the colliders' ids is the
        // reverse of the order the tip meets them in every row.
        for (int r = 2; r >= 0; --r)
            for (int i = 7; i >= 0; --i)
                rig.tile("tile " + std::to_string(r) + "," + std::to_string(i),
                         (static_cast<float>(i) - 3.5f) * kCell, rows[r]);
        TileCounter& counter = rig.cone(corners.front());
        rig.frames(1);
        rig.stroke(corners, legs, fps);
        EXPECT_EQ(counter.met, serpentine);
    }
}

// The walk stops where what the cone met took it: a tile that carries the cone off
// (as a cone at its count flies away) leaves it there, and nothing after that point
// on the way is met.
TEST(DragSweep, WhatMovesTheDraggedThingEndsItsWalk) {
    Rig rig;
    for (int i = 0; i < 8; ++i)
        rig.tile("tile " + std::to_string(i), (static_cast<float>(i) - 3.5f) * kCell, 0);
    TileCounter& counter = rig.cone({-2.5f, 0});
    GameObject& c = counter.game_object();
    rig.world.add_script<CarryOffAtTile2>(c);
    rig.frames(1);
    rig.pointer({-2.5f, 0}, true, true, false, 1.0 / 60);
    rig.pointer({2.5f, 0}, true, false, false, 1.0 / 60);  // the whole row in one frame
    EXPECT_EQ(counter.met, (std::vector<std::string>{"tile 0", "tile 1", "tile 2"}));
    EXPECT_EQ(c.transform().position(), Vec3(0, 3, 0));
}

}  // namespace
