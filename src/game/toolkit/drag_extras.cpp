/*
 * Keeps one list of extras per scene name and, at a press or release, runs the steps of those that
 * match the object.
 */
#include "game/toolkit/drag_extras.hpp"

#include <map>
#include <string>

namespace drag_extras {

namespace {

// Being a function-local static, the map is built on first use, so add works however early in
// start-up it is called.
std::map<std::string, std::span<const Extra>, std::less<>>& by_scene() {
    static std::map<std::string, std::span<const Extra>, std::less<>> lists;
    return lists;
}

}  // namespace

void add(std::string_view scene, std::span<const Extra> extras) {
    by_scene().insert_or_assign(std::string(scene), extras);
}

void apply(When when, crumb::GameObject& obj) {
    crumb::Context& ctx = obj.ctx();
    auto it = by_scene().find(ctx.scene_name());
    if (it == by_scene().end()) return;
    for (const Extra& e : it->second) {
        if (e.when != when) continue;
        const std::string& subject = e.test == Test::Name ? obj.name() : obj.tag();
        if (subject == e.value) e.steps(ctx);
    }
}

}  // namespace drag_extras
