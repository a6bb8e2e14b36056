#pragma once
// Framing a kept picture on its subject (the decorated cake): the camera is
// pointed at what of the subject the child sees, for that one drawing, and the
// picture is cut to what the subject drew there, with a small margin.

#include <SDL.h>

#include <optional>

#include "platform/components.hpp"
#include "platform/game_object.hpp"

namespace crumb::sdl {

struct WorldBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// The box of the subject's pictures (it and what hangs from it, shown and not
// see-through) that the camera sees at least in part: whole, where they run past
// the frame's edge (a plate cut by the bottom), and none that waits out of view.
std::optional<WorldBox> seen_box(const GameObject& subject, const Camera& camera);

// The margin kept round a subject of that box, in world units.
float picture_margin(const WorldBox& box);

// Points the camera at a box (its margin included), keeping the camera's aspect,
// and back when it goes.
class CameraAim {
public:
    CameraAim(Camera& camera, const WorldBox& box);
    ~CameraAim();
    CameraAim(const CameraAim&) = delete;
    CameraAim& operator=(const CameraAim&) = delete;

private:
    Camera& m_camera;
    Vec3 m_position;
    float m_size;
};

// The part of `area` in an RGB24 surface whose pixels differ from `background`,
// grown by `margin` pixels and kept inside `area`; an empty rectangle when
// nothing there differs.
SDL_Rect drawn_rect(const SDL_Surface& rgb24, SDL_Rect area, SDL_Color background, int margin);

}  // namespace crumb::sdl
