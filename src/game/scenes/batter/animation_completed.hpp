#pragma once
// The relay the scenes' content animations call on their last frame. In
// "Scene3.1", each fruit piece's drop into the juice machine lays the piece in the
// jar. On the dough "Doughs" of "Scene4_1": the sheet is rolled, the pin leaves,
// the sheet slides out and the scene opens again for the next sheet.

#include "platform/routine.hpp"
#include "platform/script.hpp"

class AnimationCompleted : public crumb::ScriptOf<AnimationCompleted> {
public:
    static constexpr const char* kClassName = "AnimationCompleted";
    static void describe(crumb::ScriptTable<AnimationCompleted>& t);

    // The last frame of a fruit piece's drop into the juice machine.
    void Fruits_completed();
    // The last frame of the dough's rolling clip.
    void doughs_comp();
    // Completion call of the finished sheet's slide-out.
    void AgainPlanning();
    crumb::Routine particleComplete();
};
