#include "game/ads/kept_reward.hpp"

#include "game/ads/rewarded_buttons.hpp"
#include "platform/context.hpp"
#include "platform/game_object.hpp"

using namespace crumb;

ShowCallback KeptReward::callback(Script& item, std::function<void(ShowResult)> handler,
                                  bool log_when_gone) {
    m_handler = std::make_shared<std::function<void(ShowResult)>>(std::move(handler));
    Context& ctx = item.ctx();
    return [&ctx, &item, key = item.game_object().name(), log_when_gone,
            weak = std::weak_ptr<std::function<void(ShowResult)>>(m_handler)](ShowResult r) {
        // The handler lives as long as the item's script object; the item is still
        // there only until it has been destroyed.
        if (auto handler = weak.lock()) {
            if (!item.is_removed() && !item.game_object().is_destroyed()) {
                (*handler)(r);
                return;
            }
        }
        if (log_when_gone) rewarded::log_result(ctx, r);
        if (r == ShowResult::Finished) ctx.store().set_int(key, 1);
    };
}
