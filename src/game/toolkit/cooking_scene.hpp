#pragma once
// The base of a cooking scene's script: its short celebration and its exit, the
// two every cooking scene has. A scene names its burst and the scene it leads to
// once, registers both methods in its describe, and adds what its own exit does
// first through before_leaving:
//
//     class scene3 : public CookingScene<scene3> {
//         static constexpr auto kBurst = completion::Burst::GudTempThenStandard;
//         static constexpr std::string_view kLeadsTo = "Scene3.1";
//         static void describe(ScriptTable<scene3>& t) { describe_completion(t); ... }
//         void before_leaving();  // optional
//     };

#include "game/flow/scene_table.hpp"
#include "game/toolkit/completion.hpp"
#include "platform/script.hpp"

template <class Self>
class CookingScene : public crumb::ScriptOf<Self> {
public:
    // Scheduled by name ("particlePlay") after each finished sub-step.
    void particlePlay() { completion::short_burst(this->ctx(), Self::kBurst); }

    // Bound in the content to the "next" button.
    void next() {
        static_assert(scene_table::number_of(Self::kLeadsTo) >= 0, "kLeadsTo names no scene");
        self().before_leaving();
        completion::leave(this->ctx(), Self::kLeadsTo);
        self().after_leaving();
    }

protected:
    static void describe_completion(crumb::ScriptTable<Self>& t) {
        t.method("particlePlay", &Self::particlePlay);
        t.method("next", &Self::next);
    }
    // A scene's own steps before its exit remembers the next scene, and after the
    // loading screen is asked for; a scene hides these with its own.
    void before_leaving() {}
    void after_leaving() {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};
