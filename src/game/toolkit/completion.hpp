#pragma once
// How every cooking scene celebrates and leaves: the short burst after a sub-step,
// the two-stage celebration, and the exit through the loading screen. Scene
// scripts pick a form instead of writing the steps again:
//
//     void particlePlay() { completion::short_burst(ctx(), completion::Burst::GudTempThenStandard);
//     } Routine particleComplete() { return completion::two_stage(*this, {.looping = true}); } void
//     next() { completion::leave(ctx(), 3); }

#include <string_view>

#include "platform/context.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace completion {

enum class Burst {
    Standard,             // "CompleteParticle" and the sound "particle"
    GudTempThenStandard,  // "GudTemp1", then the standard burst
    GudAndClick,          // "Gud" and the sound "click"
    GudAndClick4,         // "Gud" and the sound "click4"
    StandardThenClick,    // the standard burst, then the sound "click"
};

void short_burst(crumb::Context& ctx, Burst form);

struct TwoStage {
    bool looping = false;    // start a fresh copy as the last step
    double first_wait = 2;   // after the first burst
    double second_wait = 3;  // after the second burst
    bool wait_after_second = true;
};

// The two bursts with their waits. A looping copy restarts through the owner's
// routine named "particleComplete", so copies stay independent of each other.
crumb::Routine two_stage(crumb::Script& owner, TwoStage form);

// Starts the owner's two-stage celebration, its routine named "particleComplete".
void celebrate(crumb::Script& owner);

// The "next" button slides onto the canvas, to its place at the right edge.
void offer_next(crumb::Context& ctx, double time);

// Remembers the next scene, opens the loading screen, and (normally) clicks.
void leave(crumb::Context& ctx, int scene_number, bool click = true);
// The same, with the next scene named as in the scene table.
void leave(crumb::Context& ctx, std::string_view next_scene, bool click = true);

}  // namespace completion
