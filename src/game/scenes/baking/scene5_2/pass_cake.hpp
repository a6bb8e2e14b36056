#pragma once
// The cake in the pot: each pass of the take-out lifts out other pieces of the
// bed, so the picture is chosen by the pass (GameManager.takeOut_baked) when the
// scene opens. Past the end of the list the last picture stays.

#include <vector>

#include "platform/resources.hpp"
#include "platform/script.hpp"

class PassCake : public crumb::ScriptOf<PassCake> {
public:
    static constexpr const char* kClassName = "PassCake";
    static void describe(crumb::ScriptTable<PassCake>& t) {
        t.field("pictures", &PassCake::pictures);
    }
    // One picture a pass, the first pass's first.
    std::vector<const crumb::Sprite*> pictures;
    void awake() override;
};
