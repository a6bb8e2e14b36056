#include "game/scenes/serving/scene10/final_scene.hpp"

#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"
#include "platform/game_object.hpp"

using namespace crumb;

namespace {

// A copy of the bite-mark original at a point: its mask switched on (the original
// keeps its own off, so it cuts nothing where it waits) and its crumbs picture.
void place_copy(Context& ctx, const GameObject& original, Vec3 at) {
    GameObject& copy = ctx.create_object(original.name() + " (bite)");
    copy.transform().set_local_scale(original.transform().local_scale());
    copy.transform().set_position(at);
    if (auto* mask = original.get<SpriteMask>()) {
        auto* cut = copy.add<SpriteMask>();
        cut->sprite = mask->sprite;
        cut->size = mask->size;
    }
    if (auto* picture = original.get<SpriteRenderer>()) {
        auto* shown = copy.add<SpriteRenderer>();
        shown->sprite = picture->sprite;
        shown->color = picture->color;
        shown->sorting_order = picture->sorting_order;
        shown->size = picture->size;
        shown->set_enabled(picture->enabled());
    }
}

}  // namespace

void FinalScene::AddMask(float x, float y) {
    Context& ctx = *m_ctx;
    ctx.log().info("Rect Start");
    if (in_bite_area(x, y)) {
        SharedClass::play_sound(ctx, "eatingsound");
        if (GameObject* original = SharedClass::find(ctx, "AddMask", "DepthMask"))
            place_copy(ctx, *original, {x, y, 0});
        ctx.log().info("In To The Rect Start");
    }
    ctx.log().info("Rect End");
}
