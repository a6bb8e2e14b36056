#pragma once
// Motions that scene files switch on without a scene script of their own.

#include "platform/script.hpp"

// Turns its object for ever with a looping rotate-by tween (so it can be paused
// like any other tween): `turnSeconds` per full turn, clockwise when positive.
class SpinForever : public crumb::ScriptOf<SpinForever> {
public:
    static constexpr const char* kClassName = "SpinForever";
    static void describe(crumb::ScriptTable<SpinForever>& t) {
        t.field("turnSeconds", &SpinForever::turnSeconds);
    }
    float turnSeconds = 2;
    void start() override;
};
