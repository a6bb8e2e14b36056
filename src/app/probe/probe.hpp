#pragma once
// The probe: a running game answers where its objects are, whether a finger can
// press them and what scene is showing, so a driver outside the game (tools/hands)
// can play it with a real mouse or a real finger. One query a line, one answer a
// line; it only reads the world, so a game with a probe plays as one without.
//
//   scene            -> scene NAME
//   time             -> time SECONDS            (the game's clock)
//   window           -> window W H               (the window's size in its own units)
//   where NAME       -> at X Y shown|hidden live|dead, or absent
//   point X Y        -> at X Y                   (a world point as the main camera sees it)
//
// NAME is the rest of the line, as a scenario names objects ("play button",
// @ClassName, #tag, PARENT/CHILD; quotes around it are dropped). X Y of an answer
// are window units from the top left, letterbox included: where a tap line of a
// scenario would press, for the window's own pointer events.

#include <string>
#include <string_view>

#include "engine/scene/world.hpp"

namespace crumb {

// Drawing pixels (y up, what the cameras map to) against the window's own units
// (y down, what the pointer events give): the same two sizes the window's pointer
// mapping reads.
struct WindowMap {
    float window_w = 0, window_h = 0;
    float pixels_w = 0, pixels_h = 0;
    Vec2 to_window(Vec2 pixels) const;
};

// The answer to one query line (without its newline).
std::string probe_answer(World& world, const WindowMap& map, std::string_view query);

}  // namespace crumb
