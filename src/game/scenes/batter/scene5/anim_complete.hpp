#pragma once
// On each pen of "Scene5": its drawing clip calls AnimCompleteFunc on its last
// frame. The pen leaves and the machine button slides in for the cut.

#include "platform/script.hpp"

class AnimComplete : public crumb::ScriptOf<AnimComplete> {
public:
    static constexpr const char* kClassName = "AnimComplete";
    static void describe(crumb::ScriptTable<AnimComplete>& t) {
        t.method("AnimCompleteFunc", &AnimComplete::AnimCompleteFunc);
    }
    void AnimCompleteFunc();
};
