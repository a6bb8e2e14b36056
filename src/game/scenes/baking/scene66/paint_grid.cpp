#include "game/scenes/baking/scene66/paint_grid.hpp"

#include <cmath>
#include <string>

#include "platform/components.hpp"

using namespace crumb;

namespace paint_grid {

namespace {
// Far more than any picture needs; a grid marked out by mistake across the whole
// world stops here instead of freezing the game.
constexpr int kMostTiles = 10000;
}  // namespace

int build(Context& ctx, Vec3 start, Vec3 end, float step) {
    int count = 0;
    if (!(step > 0) || !std::isfinite(start.x) || !std::isfinite(start.y) ||
        !std::isfinite(end.x) || !std::isfinite(end.y))
        return count;
    for (float y = start.y; y > end.y; y -= step) {
        for (float x = start.x; x < end.x; x += step) {
            if (count == kMostTiles) {
                ctx.content_error("instantiate_fun", "msk",
                                  "the grid stops at " + std::to_string(kMostTiles) + " tiles");
                return count;
            }
            GameObject* tile = ctx.instantiate("msk");
            if (!tile) return count;  // no template: reported once by the engine
            tile->transform().set_position({x, y, 0});
            tile->transform().set_euler_angles({0, 0, 0});
            ++count;
        }
    }
    return count;
}

bool reveal(GameObject& touched, std::string_view tag) {
    if (touched.tag() != tag) return false;
    if (auto* collider = touched.get<BoxCollider>()) collider->set_enabled(false);
    if (auto* mask = touched.get<SpriteMask>()) mask->set_enabled(true);
    return true;
}

}  // namespace paint_grid
