/*
 * Forwards a press to a method of another object, chosen by name, unless a lock component on its
 * own object reports itself locked; a target that is absent or destroyed is reported as a content
 * error and nothing is sent.
 */
#include "game/ads/unlocked_action.hpp"

#include "game/ads/rewarded_buttons.hpp"
#include "game/ads/rewarded_panels.hpp"
#include "platform/context.hpp"

using namespace crumb;

void UnlockedAction::describe(ScriptTable<UnlockedAction>& t) {
    t.field("target", &UnlockedAction::target);
    t.field("method", &UnlockedAction::method);
    t.field("arg", &UnlockedAction::arg);
    t.method("Use", &UnlockedAction::Use);
}

bool UnlockedAction::item_locked() const {
    const GameObject& item = game_object();
    // A missing component counts as unlocked, and so does one that has unlocked but is not yet
    // destroyed.
    auto locked = [](const auto* lock) { return lock && lock->is_locked(); };
    return locked(item.get<Vantor_Canvas>()) || locked(item.get<RewardedButton>()) ||
           locked(item.get<RewardedButtonSprite>()) ||
           locked(item.get<Vantor_Rewaded_vieo_kelv_final>());
}

void UnlockedAction::Use() {
    if (item_locked()) return;
    if (!target || target->is_destroyed()) {
        ctx().content_error("Use", game_object().name(), "no target object");
        return;
    }
    ctx().send_message(*target, method, arg);
}
