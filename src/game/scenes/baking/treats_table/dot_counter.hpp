#pragma once
// The dot counter `test`: the dragged tool wipes up the small dots (tag "dots")
// it touches, one by one, and after the 85th the tool "pipe" is taken away.

#include "platform/components.hpp"
#include "platform/script.hpp"

class test : public crumb::ScriptOf<test> {
public:
    static constexpr const char* kClassName = "test";
    static constexpr int kDots = 85;
    static void describe(crumb::ScriptTable<test>&) {}

    void start() override;
    void on_trigger_enter(crumb::Collider& other) override;
};
