#pragma once
// A finished rewarded video earns its unlock even when the item that offered it is
// gone by the time the video ends (its scene closed under the video): the unlock is
// stored under the item's name, where the item's next start finds it. While the
// item is there, its own handler takes the result as before.

#include <functional>
#include <memory>
#include <string>

#include "platform/ads.hpp"
#include "platform/script.hpp"

class KeptReward {
public:
    // The callback to show the item's video with, under no owner, so that the
    // networks never drop it; `log_when_gone` logs the result line for the item.
    crumb::ShowCallback callback(crumb::Script& item,
                                 std::function<void(crumb::ShowResult)> handler,
                                 bool log_when_gone);

private:
    std::shared_ptr<std::function<void(crumb::ShowResult)>> m_handler;
};
