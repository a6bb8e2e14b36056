#pragma once
// Textured quads and polygons for SDL_RenderGeometry: every picture is drawn as
// triangles, so rotation, non-uniform scale, flips, tint and partial fills all go
// through one path on every SDL renderer.

#include <SDL.h>

#include <vector>

#include "platform/math.hpp"

namespace crumb {
class Camera;
}  // namespace crumb

namespace crumb::sdl {

// Corners in renderer pixels (y down), in the order bottom-left, bottom-right,
// top-right, top-left of the picture as it stands upright.
struct Quad {
    SDL_FPoint corner[4];

    float width() const;   // length of the bottom edge, in pixels
    float height() const;  // length of the left edge, in pixels
    SDL_FRect bounds() const;
};

// The camera's picture on the renderer: world to pixels, and the letterboxed
// rectangle it fills.
class ScreenMap {
public:
    ScreenMap(Camera& camera, int output_width, int output_height);

    SDL_FPoint to_pixels(Vec3 world) const;
    // A screen point with y up (the engine's pointer and UI) to renderer pixels.
    SDL_FPoint from_y_up(Vec2 p) const { return {p.x, static_cast<float>(m_height) - p.y}; }
    // The quad of a w x h rectangle centred on a transform's origin.
    Quad quad(const Affine& local_to_world, float w, float h) const;
    const SDL_Rect& viewport() const { return m_viewport; }
    float pixels_per_unit() const { return m_pixels_per_unit; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    Camera& m_camera;
    int m_width, m_height;
    SDL_Rect m_viewport;
    float m_pixels_per_unit;
};

SDL_Color to_sdl(Color c);

// A rectangle of picture coordinates (0..1, v down) to show on a quad.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

constexpr float kMaxTriangleSide = 256;  // pixels; larger quads are split

// Appends the two triangles of a quad to a vertex and index list, so many quads
// with one texture go to the renderer in one call.
void append_quad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const Quad& q,
                 SDL_Color color, UvRect uv = {});
void draw_quad(SDL_Renderer* r, SDL_Texture* texture, const Quad& q, SDL_Color color,
               UvRect uv = {});
// A fan of triangles around vertices[0].
void draw_fan(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& fan);

// An upright rectangle as a quad, rotated by `degrees` anticlockwise about its centre.
Quad rect_quad(SDL_FPoint centre, float w, float h, float degrees = 0);

SDL_Rect enclosing(const SDL_FRect& r);
bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out);

}  // namespace crumb::sdl
