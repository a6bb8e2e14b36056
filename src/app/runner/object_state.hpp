#pragma once
// What a child sees of one object right now: whether it is drawn in view, whether a
// finger can press it, where it stands. The scenario's `expect` lines and the
// runner's hint-hand check read objects through these.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/world.hpp"

namespace crumb::object_state {

// Drawn in the visible world: active, with an enabled sprite or UI image that is
// not fully transparent nor scaled to nothing, some of it inside the view.
bool shown(World& world, const GameObject& obj);
// A press on it reaches the game: an enabled collider on an active object (not
// one of a sprite button switched off), or a usable button; its centre in view.
bool live(World& world, const GameObject& obj);
// The world point at the centre of what a finger would press (collider, UI
// rectangle or position).
Vec2 centre(World& world, const GameObject& obj);
bool in_view(World& world, Vec2 world_point);
// A hint hand: its name begins "indicator" or "hand".
bool is_hint_hand(const GameObject& obj);
// The world box of its enabled collider, or of its UI rectangle; false for neither.
bool bounds(World& world, const GameObject& obj, Vec2& lo, Vec2& hi);
// The world box of its sprite's picture, or of its UI rectangle; false for neither.
bool picture_box(World& world, const GameObject& obj, Vec2& lo, Vec2& hi);

// One state an `expect` line asks for.
struct Expected {
    enum class Kind { Alive, Gone, Shown, Hidden, Live, Dead, At };
    Kind kind = Kind::Alive;
    Vec2 at;
    float within = 0.01f;
};
// The words after the name: "alive", "gone", "shown", "hidden", "live", "dead",
// "at X Y [within D]". Throws std::invalid_argument naming the word it cannot read.
std::vector<Expected> parse_expected(const std::vector<std::string>& words);
// Empty when every state holds; otherwise what was found, e.g. `hidden (sprite off)`.
std::string check(World& world, const GameObject* obj, const std::vector<Expected>& states);

}  // namespace crumb::object_state
