/*
 * Swaps the sprite renderer's picture once for the one indexed by the count of finished passes,
 * keeping the renderer's own picture when that entry is null.
 */
#include "game/scenes/baking/scene5_2/pass_cake.hpp"

#include <algorithm>

#include "game/flow/game_manager.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

// On waking, so the scene's first frame already shows this pass's cake.
void PassCake::awake() {
    auto* sprite = game_object().get<SpriteRenderer>();
    if (!sprite || pictures.empty()) {
        ctx().content_error("PassCake", game_object().name(),
                            sprite ? "no pictures" : "no sprite renderer");
        return;
    }
    const int last = static_cast<int>(pictures.size()) - 1;
    // With two pictures, counts 0, 1 and 2 give indices 0, 1 and 1.
    const int pass = std::clamp(GameManager::Instance().takeOut_baked, 0, last);
    if (const Sprite* picture = pictures[static_cast<std::size_t>(pass)]) sprite->sprite = picture;
}
