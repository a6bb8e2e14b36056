/*
 * Works out how to frame a subject and where it landed in the finished drawing. The first half is
 * in world units: seen_box walks the subject's tree for the box of its visible pictures, and a
 * CameraAim built from that box moves the camera until its destructor puts it back. The second
 * half is in pixels: drawn_rect scans a surface for what is not background. Drawing has to happen
 * while the CameraAim lives.
 */
#include "backend/sdl/kept_picture.hpp"

#include <algorithm>
#include <cstdlib>

namespace crumb::sdl {

namespace {

// Less than this is see-through: nothing the child sees.
constexpr float kSeenAlpha = 0.05f;
// Channels this close to the background are the background (its edges blend).
constexpr int kBackgroundTolerance = 10;

void add_pictures(const GameObject& o, const WorldBox& view, std::optional<WorldBox>& out) {
    // An inactive or destroyed object ends the walk for its whole subtree, while a disabled or
    // see-through renderer hides just its own picture.
    if (!o.active_in_hierarchy() || o.is_destroyed()) return;
    if (auto* r = o.get<SpriteRenderer>();
        r && r->is_active_and_enabled() && r->sprite && r->color.a >= kSeenAlpha) {
        // A size of 0 on an axis falls back to the sprite's own, each axis by itself.
        const float w = r->size.x != 0 ? r->size.x : r->sprite->width;
        const float h = r->size.y != 0 ? r->size.y : r->sprite->height;
        std::optional<WorldBox> mine;
        for (Vec3 corner : {Vec3{-w / 2, -h / 2, 0}, Vec3{w / 2, -h / 2, 0}, Vec3{-w / 2, h / 2, 0},
                            Vec3{w / 2, h / 2, 0}}) {
            // All four corners are transformed, since a turned picture's box can be set by any of
            // them.
            const Vec3 p = o.transform().transform_point(corner);
            if (!mine) mine = WorldBox{p.x, p.y, p.x, p.y};
            mine = WorldBox{std::min(mine->x0, p.x), std::min(mine->y0, p.y),
                            std::max(mine->x1, p.x), std::max(mine->y1, p.y)};
        }
        // The comparisons are strict, so a picture that merely touches the view's edge is not
        // seen.
        const bool seen = mine->x1 > view.x0 && mine->x0 < view.x1 && mine->y1 > view.y0 &&
                          mine->y0 < view.y1 && mine->width() > 0 && mine->height() > 0;
        if (seen)
            out = out ? WorldBox{std::min(out->x0, mine->x0), std::min(out->y0, mine->y0),
                                 std::max(out->x1, mine->x1), std::max(out->y1, mine->y1)}
                      : *mine;
    }
    for (const GameObject* child : o.transform().children()) add_pictures(*child, view, out);
}

bool background_at(const SDL_Surface& s, int x, int y, SDL_Color bg) {
    // Rows are stepped by pitch, which may exceed 3 * w. The caller keeps x and y inside the
    // surface.
    const auto* p = static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 3;
    return std::abs(p[0] - bg.r) <= kBackgroundTolerance &&
           std::abs(p[1] - bg.g) <= kBackgroundTolerance &&
           std::abs(p[2] - bg.b) <= kBackgroundTolerance;
}

}  // namespace

std::optional<WorldBox> seen_box(const GameObject& subject, const Camera& camera) {
    const Vec3 c = camera.game_object().transform().position();
    const float h = camera.orthographic_size, w = h * camera.aspect;
    std::optional<WorldBox> out;
    add_pictures(subject, {c.x - w, c.y - h, c.x + w, c.y + h}, out);
    return out;
}

float picture_margin(const WorldBox& box) {
    return 0.04f * std::max(box.width(), box.height());
}

CameraAim::CameraAim(Camera& camera, const WorldBox& box)
    : m_camera(camera),
      m_position(camera.game_object().transform().position()),
      m_size(camera.orthographic_size) {
    const float margin = picture_margin(box);
    const float w = box.width() + 2 * margin, h = box.height() + 2 * margin;
    camera.game_object().transform().set_position(
        {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, m_position.z});
    // The size is half the view's height, so the tighter axis decides: a 4 x 2 box has margin 0.16
    // and becomes 4.32 x 2.32; at aspect 1.5 that gives max(1.16, 1.44) = 1.44.
    camera.orthographic_size = std::max(h / 2, w / (2 * camera.aspect));
}

CameraAim::~CameraAim() {
    m_camera.game_object().transform().set_position(m_position);
    m_camera.orthographic_size = m_size;
}

SDL_Rect drawn_rect(const SDL_Surface& s, SDL_Rect area, SDL_Color background, int margin) {
    SDL_Rect inside{0, 0, s.w, s.h};
    SDL_IntersectRect(&area, &inside, &area);
    // The limits start crossed, so the first differing pixel sets all four, and x1 < x0 afterwards
    // means none was found.
    int x0 = area.x + area.w, y0 = area.y + area.h, x1 = area.x - 1, y1 = area.y - 1;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            if (!background_at(s, x, y, background)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) return {0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1: a lone pixel at (10, 10) with margin 2 gives {8, 8,
    // 5, 5}.
    SDL_Rect drawn{x0 - margin, y0 - margin, x1 - x0 + 1 + 2 * margin, y1 - y0 + 1 + 2 * margin};
    SDL_IntersectRect(&drawn, &area, &drawn);
    return drawn;
}

}  // namespace crumb::sdl
