/*
 * Draws the UI trees of a world as textured quads. Outermost canvases are gathered, sorted and
 * walked depth first: an object's image, then its text, then its children, so what comes later
 * covers what came before. Sprites and label textures come from the caches passed in, and filled
 * images are cut down to their visible part. When a draw list is given, the pictures drawn are
 * noted in it too.
 */
#include "backend/sdl/ui_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/world.hpp"

namespace crumb::sdl {

namespace {

SDL_FPoint lerp(SDL_FPoint a, SDL_FPoint b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A point of the quad from picture coordinates (u right, v down).
SDL_FPoint at_uv(const Quad& q, float u, float v) {
    // Corners run bottom left, bottom right, top right, top left, as the picture sees them.
    SDL_FPoint bottom = lerp(q.corner[0], q.corner[1], u);
    SDL_FPoint top = lerp(q.corner[3], q.corner[2], u);
    return lerp(top, bottom, v);
}

void draw_radial(SDL_Renderer* r, SDL_Texture* texture, const Quad& q, SDL_Color color,
                 float fill) {
    // The swept angle runs from twelve o'clock clockwise; the fan follows the
    // rectangle's edge, with a vertex at every corner it passes.
    std::vector<float> angles{0};
    const float end = fill * 360;
    // Without a vertex where the edge turns, a triangle would cut the corner off. These angles are
    // multiples of 15 too, so each one passed comes twice and adds a triangle with no area.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) angles.push_back(corner);
    for (float a = 15; a < end; a += 15) angles.push_back(a);
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    std::vector<SDL_Vertex> fan;
    fan.push_back({at_uv(q, 0.5f, 0.5f), color, {0.5f, 0.5f}});
    for (float deg : angles) {
        // A direction in the square picture space, projected onto its edge.
        float a = deg * kDegToRad;
        float dx = std::sin(a), dy = -std::cos(a);
        // Stretches the direction until its longer axis reaches 0.5: at 45 degrees both parts are
        // 0.707 long, k is 0.707, and the point is u 1, v 0, the top right corner.
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        float u = 0.5f + dx * k, v = 0.5f + dy * k;
        fan.push_back({at_uv(q, u, v), color, {u, v}});
    }
    draw_fan(r, texture, fan);
}

struct CanvasDraw {
    SDL_Renderer* r;
    World& world;
    const ScreenMap& map;
    SpriteCache& sprites;
    TextCache& text;
    DrawList* record;

    void image(const UIImage& img, const Quad& q, bool dim) {
        Color c = dim ? times(img.color, kUnusableTint) : img.color;
        if (c.a <= 0) return;
        SDL_Texture* texture = nullptr;
        if (img.sprite) {
            texture = sprites.get(*img.sprite, q.width(), q.height());
            if (!texture) return;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        draw_filled_image(r, texture, q, to_sdl(c), img, record);
    }

    void label(const UIText& t, const UIRect& rect, SDL_FPoint centre, Vec2 size, float angle,
               bool dim) {
        Color c = dim ? times(t.color, kUnusableTint) : t.color;
        if (c.a <= 0 || t.text.empty() || rect.size.y <= 0) return;
        // A rect 50 units high shown 100 pixels high gives 2, so a font size of 14 becomes 28
        // pixels. The check above keeps zero heights out of the division.
        const float unit = size.y / rect.size.y;  // pixels per canvas unit
        int pixels = static_cast<int>(std::lround(t.font_size * unit));
        const int wrap = static_cast<int>(std::lround(size.x));
        auto l = text.get(t.text, pixels, wrap);
        // Each smaller size is kept by the text cache, so this settles after a frame.
        while (t.fit && l.texture && l.height > size.y + 1 && pixels > 6) {
            // Whole-number division drops at least one pixel each turn, so the loop ends: 28, 25,
            // 22 and so on down to 6. Only the height decides; the width has gone into the
            // wrapping.
            pixels = std::max(6, pixels * 9 / 10);
            l = text.get(t.text, pixels, wrap);
        }
        if (!l.texture) return;
        const Quad q =
            rect_quad(centre, static_cast<float>(l.width), static_cast<float>(l.height), angle);
        draw_quad(r, l.texture, q, to_sdl(c));
        if (record) record->add(l.texture, q, to_sdl(c));
    }

    void visit(const GameObject& obj, bool dim) {
        if (!obj.active_self()) return;
        // dim is this call's own copy, so the tint reaches the button and what lies below it, but
        // not its siblings.
        if (auto* b = obj.get<UIButton>(); b && !b->interactable) dim = true;
        Vec2 centre, size;
        auto* rect = obj.get<UIRect>();
        if (rect && world.ui_rect_on_screen(obj, centre, size)) {
            SDL_FPoint c = map.from_y_up(centre);
            const float angle = obj.transform().euler_angles().z;
            auto* img = obj.get<UIImage>();
            if (img && img->enabled()) image(*img, rect_quad(c, size.x, size.y, angle), dim);
            auto* t = obj.get<UIText>();
            if (t && t->enabled()) label(*t, *rect, c, size, angle, dim);
        }
        for (const GameObject* child : obj.transform().children()) visit(*child, dim);
    }
};

// Looks from the parent up. A canvas inside another is reached by visit() from the outer one, so
// listing it as well would draw it twice.
bool inside_canvas(const GameObject& obj) {
    for (const GameObject* o = obj.transform().parent(); o; o = o->transform().parent())
        if (o->get<Canvas>()) return true;
    return false;
}

}  // namespace

void draw_filled_image(SDL_Renderer* r, SDL_Texture* texture, const Quad& q, SDL_Color color,
                       const UIImage& image, DrawList* record) {
    const float f = image.filled ? image.fill_amount() : 1.0f;
    if (f <= 0) return;
    if (f >= 1) {
        draw_quad(r, texture, q, color);
        if (record) record->add(texture, q, color);
        return;
    }
    switch (image.fill_method) {
        case FillMethod::Horizontal: {
            // The quad and its texture range shrink together, so the picture is uncovered, not
            // squeezed: 0.25 shows its left quarter.
            Quad part{{q.corner[0], lerp(q.corner[0], q.corner[1], f),
                       lerp(q.corner[3], q.corner[2], f), q.corner[3]}};
            draw_quad(r, texture, part, color, {0, 0, f, 1});
            if (record) record->add(texture, part, color, {0, 0, f, 1});
            break;
        }
        case FillMethod::Vertical: {
            // v runs downwards, so a fill of 0.25 takes v from 0.75 to 1, the bottom quarter.
            Quad part{{q.corner[0], q.corner[1], lerp(q.corner[1], q.corner[2], f),
                       lerp(q.corner[0], q.corner[3], f)}};
            draw_quad(r, texture, part, color, {0, 1 - f, 1, 1});
            if (record) record->add(texture, part, color, {0, 1 - f, 1, 1});
            break;
        }
        case FillMethod::Radial:
            draw_radial(r, texture, q, color, f);
            if (record) record->add(texture, q, color);  // a plain copy stands in for the fan
            break;
    }
}

void draw_canvases(SDL_Renderer* r, World& world, const ScreenMap& map, SpriteCache& sprites,
                   TextCache& text, DrawList* record, const GameObject* except) {
    std::vector<const GameObject*> canvases;
    for (const GameObject* o : world.objects()) {
        auto* c = o->get<Canvas>();
        if (c && c->is_active_and_enabled() && !inside_canvas(*o) && o != except)
            canvases.push_back(o);
    }
    // Stable, so canvases with the same sorting order keep their order in world.objects().
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const GameObject* a, const GameObject* b) {
                         return a->get<Canvas>()->sorting_order < b->get<Canvas>()->sorting_order;
                     });
    CanvasDraw draw{r, world, map, sprites, text, record};
    for (const GameObject* c : canvases) draw.visit(*c, false);
}

void draw_canvas(SDL_Renderer* r, World& world, const ScreenMap& map, SpriteCache& sprites,
                 TextCache& text, DrawList* record, const GameObject& canvas) {
    // Neither the sorting order nor the canvas's enabled state is looked at here; visit() still
    // skips it when it is not active.
    CanvasDraw draw{r, world, map, sprites, text, record};
    draw.visit(canvas, false);
}

}  // namespace crumb::sdl
