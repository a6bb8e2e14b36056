#pragma once
// The cake "Cake_Delicious" lives across scene loads from the colouring scene to
// the serving scene. Once a game is over (the serving scene left, or the back key
// taken to the menu on the way) it must go, or every game would leave one more
// cake behind, with the bite scripts on its pieces still running.

#include "platform/context.hpp"

namespace leftover_cake {

// Stops what the scripts on the cake are running and removes it (at the end of
// the frame). Nothing happens when there is no cake.
void clear(crumb::Context& ctx);

}  // namespace leftover_cake
