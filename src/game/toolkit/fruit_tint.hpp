#pragma once
// Colours its object's sprite by the fruit the child chose on the selection
// screen: the dough of the later scenes is made with that fruit's juice.

#include <vector>

#include "platform/math.hpp"
#include "platform/script.hpp"

class FruitTint : public crumb::ScriptOf<FruitTint> {
public:
    static constexpr const char* kClassName = "FruitTint";
    static void describe(crumb::ScriptTable<FruitTint>& t) {
        t.field("colors", &FruitTint::colors);
    }
    // One tint per fruit of the selection screen, by its number.
    std::vector<crumb::Color> colors;
    void awake() override;
};
