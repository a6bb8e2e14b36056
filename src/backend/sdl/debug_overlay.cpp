/*
 * Draws outlines and text labels over what the renderer already holds. draw_debug_overlay walks
 * the world's active objects, turns colliders and pointer-taking UI rectangles into pixel
 * outlines, then asks object_under what lies beneath the pointer and labels it. ScreenMap makes
 * both conversions: colliders come in world units, UI rectangles and the pointer in y-up screen
 * points. The labels come after the outlines, so no outline crosses their text.
 */
#include "backend/sdl/debug_overlay.hpp"

#include <algorithm>
#include <vector>

#include "engine/scene/world.hpp"

namespace crumb::sdl {

namespace {

// Fewer than two points make no line, so an empty outline draws nothing. The first point is
// repeated at the end because SDL joins consecutive points without closing the shape: four corners
// become five points and four sides.
void outline(SDL_Renderer* r, const std::vector<SDL_FPoint>& points, SDL_Color c) {
    if (points.size() < 2) return;
    std::vector<SDL_FPoint> closed = points;
    closed.push_back(points.front());
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLinesF(r, closed.data(), static_cast<int>(closed.size()));
    // A second, offset line makes it readable on any background at any size.
    for (auto& p : closed) p.x += 1;
    SDL_RenderDrawLinesF(r, closed.data(), static_cast<int>(closed.size()));
}

void tag(SDL_Renderer* r, TextCache& text, const std::string& words, SDL_FPoint at, int px) {
    auto l = text.get(words, px);
    if (!l.texture) return;
    // The pad is whole at the sides and half above and below: at px 20 it is 6, so the text sits 6
    // right and 3 down in a box 12 wider and 6 taller than itself.
    const float pad = px * 0.3f;
    SDL_FRect back{at.x, at.y, l.width + 2 * pad, l.height + pad};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 20, 20, 30, 190);
    SDL_RenderFillRectF(r, &back);
    SDL_FRect dst{at.x + pad, at.y + pad / 2, static_cast<float>(l.width),
                  static_cast<float>(l.height)};
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    // Colour modulation stays with a texture between draws, so white clears a tint left by an
    // earlier one.
    SDL_SetTextureColorMod(l.texture, 255, 255, 255);
    SDL_RenderCopyF(r, l.texture, nullptr, &dst);
}

}  // namespace

const GameObject* object_under(World& world, Vec2 screen) {
    // UI is asked first, so an element covering a collider wins. Only then is the screen point
    // turned into a world point for the physics pick.
    if (GameObject* ui = world.ui_hit(screen)) return ui;
    Vec3 w = world.main_camera().screen_to_world({screen.x, screen.y, 0});
    if (Collider* c = world.physics().pick({w.x, w.y})) return &c->game_object();
    return nullptr;
}

void draw_debug_overlay(SDL_Renderer* r, World& world, const ScreenMap& map, TextCache& text,
                        const std::string& status) {
    for (const GameObject* obj : world.objects()) {
        if (!obj->active_in_hierarchy()) continue;
        for (const auto& c : obj->components()) {
            if (c->is_removed() || !c->enabled()) continue;
            if (c->kind() == ComponentKind::BoxCollider ||
                c->kind() == ComponentKind::PolygonCollider) {
                const auto& col = static_cast<const Collider&>(*c);
                std::vector<SDL_FPoint> pts;
                for (Vec2 p : col.world_outline()) pts.push_back(map.to_pixels({p.x, p.y, 0}));
                outline(r, pts,
                        col.is_trigger ? SDL_Color{255, 150, 0, 255} : SDL_Color{0, 200, 80, 255});
            } else if (c->kind() == ComponentKind::UIRect) {
                const auto& rect = static_cast<const UIRect&>(*c);
                auto* button = obj->get<UIButton>();
                // A rectangle that doesn't block the pointer still counts when its object has an
                // enabled button.
                if (!rect.blocks_pointer && !(button && button->enabled())) continue;
                Vec2 centre, size;
                if (!world.ui_rect_on_screen(*obj, centre, size)) continue;
                Quad q = rect_quad(map.from_y_up(centre), size.x, size.y,
                                   obj->transform().euler_angles().z);
                outline(r, {q.corner, q.corner + 4}, {60, 140, 255, 255});
            }
        }
    }
    // Text grows with the picture, 27 pixels for a viewport 1080 high, and never falls below 12.
    const int px = std::max(12, map.viewport().h / 40);
    const PointerState& pointer = world.pointer();
    if (const GameObject* under = object_under(world, {pointer.position.x, pointer.position.y})) {
        SDL_FPoint at = map.from_y_up({pointer.position.x, pointer.position.y});
        tag(r, text, under->name(), {at.x + px, at.y + px}, px);
    }
    std::string line = world.scene_name();
    if (!status.empty()) line += "   " + status;
    tag(r, text, line,
        {static_cast<float>(map.viewport().x + 4), static_cast<float>(map.viewport().y + 4)}, px);
}

}  // namespace crumb::sdl
