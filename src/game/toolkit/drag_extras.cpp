/*
 * Keeps the extras as rows in the script registry under their scene's name, and runs those of the
 * open scene that match the moment and the object.
 */
#include "game/toolkit/drag_extras.hpp"

namespace drag_extras {

void add(crumb::ScriptRegistry& registry, std::string_view scene, std::span<const Extra> extras) {
    registry.add_rows(scene, extras);
}

void apply(When when, crumb::GameObject& obj) {
    crumb::Context& ctx = obj.ctx();
    for (const Extra& e : ctx.scripts().rows<Extra>(ctx.scene_name())) {
        if (e.when != when) continue;
        const std::string& subject = e.test == Test::Name ? obj.name() : obj.tag();
        // No break here, so later matching rows run too.
        if (subject == e.value) e.steps(ctx);
    }
}

}  // namespace drag_extras
