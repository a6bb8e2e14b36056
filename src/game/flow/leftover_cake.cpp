#include "game/flow/leftover_cake.hpp"

#include <vector>

#include "platform/game_object.hpp"
#include "platform/script.hpp"

using namespace crumb;

namespace {

constexpr const char* kCake = "Cake_Delicious";

void stop_scripts(GameObject& obj) {
    for (const auto& c : obj.components())
        if (c->kind() == ComponentKind::Script && !c->is_removed())
            static_cast<Script&>(*c).stop_all_routines();
    for (GameObject* child : obj.transform().children()) stop_scripts(*child);
}

}  // namespace

namespace leftover_cake {

void clear(Context& ctx) {
    GameObject* cake = ctx.find(kCake);
    if (!cake) return;
    // Its removal waits for the end of the frame; its loops must not play on in
    // the frame that is left (in the menu they would name objects it lacks).
    stop_scripts(*cake);
    ctx.destroy(*cake);
}

}  // namespace leftover_cake
