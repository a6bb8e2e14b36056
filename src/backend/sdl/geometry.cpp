#include "backend/sdl/geometry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/components.hpp"

namespace crumb::sdl {

namespace {
float distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
// Clamping comes first because a value outside 0 to 1 would not fit a byte; 0.5 becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

float Quad::width() const {
    return distance(corner[0], corner[1]);
}
float Quad::height() const {
    return distance(corner[0], corner[3]);
}

// Takes the extremes over all four corners, so it holds for turned and mirrored quads, and width
// and height are never negative.
SDL_FRect Quad::bounds() const {
    float x0 = corner[0].x, x1 = x0, y0 = corner[0].y, y1 = y0;
    for (const SDL_FPoint& p : corner) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

ScreenMap::ScreenMap(Camera& camera, int output_width, int output_height)
    : m_camera(camera), m_width(output_width), m_height(output_height) {
    // The same largest centred rectangle of the camera's aspect the engine picks with.
    float w = static_cast<float>(output_width), h = static_cast<float>(output_height);
    // An output wider than the camera gets bars at the sides, otherwise above and below. For 1920
    // x 1080 and an aspect of 4:3, w becomes 1440 and the viewport starts at x = 240.
    if (w / h > camera.aspect)
        w = h * camera.aspect;
    else
        h = w / camera.aspect;
    int vw = static_cast<int>(std::lround(w)), vh = static_cast<int>(std::lround(h));
    m_viewport = {(output_width - vw) / 2, (output_height - vh) / 2, vw, vh};
    // orthographic_size is half the visible height in world units: with size 5, a picture 1080
    // pixels high gives 108 pixels per unit.
    m_pixels_per_unit = h / (2 * camera.orthographic_size);
}

// The camera answers with y up from the bottom edge, while the renderer counts down from the top,
// so y is taken from the full output height, not the viewport's.
SDL_FPoint ScreenMap::to_pixels(Vec3 world) const {
    Vec3 s = m_camera.world_to_screen(world);
    return {s.x, static_cast<float>(m_height) - s.y};
}

// Each corner goes through the transform separately, so rotation, mirroring and uneven scale all
// end up in the quad itself.
Quad ScreenMap::quad(const Affine& m, float w, float h) const {
    const float hw = w / 2, hh = h / 2;
    return {{to_pixels(m.apply({-hw, -hh, 0})), to_pixels(m.apply({hw, -hh, 0})),
             to_pixels(m.apply({hw, hh, 0})), to_pixels(m.apply({-hw, hh, 0}))}};
}

SDL_Color to_sdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void append_quad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const Quad& q,
                 SDL_Color color, UvRect uv) {
    // SDL's software renderer maps textures wrongly on triangles much larger than a
    // few hundred pixels (its fixed-point sums overflow), so big quads go as a grid
    // of smaller ones. The quads are parallelograms, so the grid is exact.
    const int nu = std::max(1, static_cast<int>(std::ceil(q.width() / kMaxTriangleSide)));
    const int nv = std::max(1, static_cast<int>(std::ceil(q.height() / kMaxTriangleSide)));
    // Indices count from the vertices already in the list, which lets several quads share one
    // call; the caller does the clearing.
    const int base = static_cast<int>(vertices.size());
    const SDL_FPoint origin = q.corner[3];  // top-left: u and v grow from here
    const SDL_FPoint along_u{q.corner[2].x - origin.x, q.corner[2].y - origin.y};
    const SDL_FPoint along_v{q.corner[0].x - origin.x, q.corner[0].y - origin.y};
    // Vertices go row by row from the top, nu + 1 to a row. A 600 x 200 quad has nu = 3 and nv =
    // 1, giving 8 vertices and 6 triangles. Both ends of each range are included, so the last row
    // and column land on the far edges.
    for (int j = 0; j <= nv; ++j) {
        const float fv = static_cast<float>(j) / static_cast<float>(nv);
        for (int i = 0; i <= nu; ++i) {
            const float fu = static_cast<float>(i) / static_cast<float>(nu);
            SDL_FPoint p{origin.x + along_u.x * fu + along_v.x * fv,
                         origin.y + along_u.y * fu + along_v.y * fv};
            vertices.push_back(
                {p, color, {uv.u0 + (uv.u1 - uv.u0) * fu, uv.v0 + (uv.v1 - uv.v0) * fv}});
        }
    }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // a and b are the cell's top corners, c and d the ones below them; the two triangles
            // share the diagonal from a to d.
            const int a = base + j * (nu + 1) + i, b = a + 1, c = a + nu + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
}

namespace {
bool same(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}

// An upright (or mirrored) rectangle: drawn as a plain copy, which every renderer
// does exactly, with no seams where tiles would meet.
bool draw_upright(SDL_Renderer* r, SDL_Texture* texture, const Quad& q, SDL_Color color,
                  UvRect uv) {
    const SDL_FPoint* c = q.corner;
    // The left and right edges must be vertical and the other two level, within a hundredth of a
    // pixel. A quarter turn fails this and goes to triangles; a half turn passes and is drawn as
    // both flips.
    if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) ||
        !same(c[1].x, c[2].x))
        return false;
    const SDL_FRect dst = q.bounds();
    if (!texture) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }
    // Picture left-to-right runs against the screen's when u falls or the quad is mirrored.
    bool flip_h = (c[1].x < c[0].x) != (uv.u1 < uv.u0);
    // With y down, an upright quad has its top-left above its bottom-left, at a smaller y. A quad
    // standing on its head and a falling v cancel out, hence the inequality of the two tests.
    bool flip_v = (c[3].y > c[0].y) != (uv.v1 < uv.v0);
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(uv.u0, uv.u1), u1 = std::max(uv.u0, uv.u1);
    const float v0 = std::min(uv.v0, uv.v1), v1 = std::max(uv.v0, uv.v1);
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0,
                 0};
    // Width comes from the rounded edges, and at least one texel is kept so that a very thin slice
    // still shows something.
    src.w = std::max(1, static_cast<int>(std::lround(u1 * tw)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * th)) - src.y);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}
}  // namespace

void draw_quad(SDL_Renderer* r, SDL_Texture* texture, const Quad& q, SDL_Color color, UvRect uv) {
    if (draw_upright(r, texture, q, color, uv)) return;
    // The buffers keep their capacity from call to call, sparing an allocation for each turned
    // picture; they must be cleared because append_quad only adds.
    thread_local std::vector<SDL_Vertex> vertices;
    thread_local std::vector<int> indices;
    vertices.clear();
    indices.clear();
    append_quad(vertices, indices, q, color, uv);
    SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Every triangle starts at vertex 0, so five vertices give (0,1,2), (0,2,3) and (0,3,4). The rim
// must be in order around a shape that vertex 0 can see whole, or triangles will overlap.
void draw_fan(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& fan) {
    if (fan.size() < 3) return;
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(r, texture, fan.data(), static_cast<int>(fan.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Turning happens with y up, and only the result is flipped to y down, so positive degrees look
// anticlockwise on screen. A 4 x 2 rectangle at the origin turned by 90 puts its bottom-left
// corner at (1, 2), the lower right on screen.
Quad rect_quad(SDL_FPoint c, float w, float h, float degrees) {
    const float a = degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    auto at = [&](float x, float y) {
        // y up in the rectangle's own frame, y down on the renderer.
        return SDL_FPoint{c.x + x * cs - y * sn, c.y - (x * sn + y * cs)};
    };
    return {{at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)}};
}

SDL_Rect enclosing(const SDL_FRect& r) {
    // Far beyond any screen a rectangle only needs to stay beyond it: clamped so the
    // conversion to int, and the width after it, stay defined.
    constexpr float kFar = 1 << 29;
    auto pixel = [&](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    int x0 = pixel(std::floor(r.x)), y0 = pixel(std::floor(r.y));
    int x1 = pixel(std::ceil(r.x + r.w)), y1 = pixel(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// False means the two share no area, and out then holds nothing worth drawing.
bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

}  // namespace crumb::sdl
