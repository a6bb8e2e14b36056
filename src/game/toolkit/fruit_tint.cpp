#include "game/toolkit/fruit_tint.hpp"

#include <string>

#include "game/shell/game_manager.hpp"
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
    if (fruit < 0 || fruit >= static_cast<int>(colors.size())) {
        ctx().content_error("FruitTint", std::to_string(fruit), "no colour for that fruit");
        return;
    }
    const float alpha = sprite->color.a;
    sprite->color = colors[static_cast<std::size_t>(fruit)];
    sprite->color.a = alpha;
}
