#include "game/toolkit/fruit_tint.hpp"

#include "game/flow/game_manager.hpp"
#include "game/toolkit/content_list.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

// On waking, so the first frame already shows the fruit's colour. A fruit with no
// tint of its own keeps the colour the scene was drawn with.
void FruitTint::awake() {
    const int fruit = GameManager::Instance().selected_fruit;
    auto* sprite = game_object().get<SpriteRenderer>();
    if (!sprite) {
        ctx().content_error("FruitTint", game_object().name(), "no sprite renderer");
        return;
    }
    const Color* tint =
        content_list::entry(ctx(), colors, "FruitTint", fruit, "no colour for that fruit");
    if (!tint) return;
    const float alpha = sprite->color.a;
    sprite->color = *tint;
    sprite->color.a = alpha;
}
