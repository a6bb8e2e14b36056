/*
 * Reads a binding, which is a method name with an optional target and number, and checks that a
 * script can answer it. read_binding stores the method and number at once and queues the rest,
 * since the target and its scripts may come later in the file. check_method also serves the events
 * of animation states.
 */
#include "engine/content/scene_loader.hpp"

#include "engine/content/field_table.hpp"
#include "engine/log/log_text.hpp"
#include "platform/script.hpp"

namespace crumb {

using namespace content;

void SceneLoader::read_binding(GameObject& self, const Value& v, const Where& w,
                               std::function<MethodBinding&()> slot) {
    struct BindingRead {
        const Value* target = nullptr;
        std::string method;
        std::optional<int> arg;
    };
    static constexpr Field<BindingRead> fields[] = {
        {"target",
         [](auto&, auto& b, auto& x, auto& at) {
             // Called only to refuse anything but a string. The value itself is kept because it
             // later gives both the target's name and its place in messages.
             read_string(x, at);
             b.target = &x;
         }},
        {"method",
         [](auto&, auto& b, auto& x, auto& at) { b.method = std::string(read_string(x, at)); }},
        {"arg", [](auto&, auto& b, auto& x, auto& at) { b.arg = read_int(x, at); }},
    };
    BindingRead b;
    read_fields(*this, fields, b, v, w);
    const Value* target = b.target;
    std::string method = std::move(b.method);
    std::optional<int> arg = b.arg;
    if (method.empty()) fail(w, "a binding needs a \"method\"");
    // slot is asked for the binding at each use, here and when settling, so no reference to it is
    // held in between.
    slot().method = method;
    slot().arg = arg;
    // Without a target the call goes to the object's own scripts.
    m_settle.push_back([this, &self, target, method, has_arg = arg.has_value(),
                        slot = std::move(slot), binding = &v] {
        GameObject& t = target ? object_named(target->str(), target) : self;
        check_method(t, method, has_arg, binding);
        slot().target = &t;
    });
}

void SceneLoader::check_method(const GameObject& target, const std::string& method, bool has_arg,
                               const Value* where) {
    // Several scripts on one object may have the method, some taking a number and some not. One
    // script whose form fits is enough: with one of each, a call passes both with "arg": 3 and
    // without it.
    bool with_int = false, without = false;
    for (auto& c : target.components()) {
        if (c->kind() != ComponentKind::Script) continue;
        const MethodSlot* m = static_cast<const Script&>(*c).script_class().method(method);
        if (!m) continue;
        (m->takes_int ? with_int : without) = true;
    }
    if (!with_int && !without)
        throw ContentError(m_doc.place_of(where) + " > method: no script on " +
                           quote_name(target.name()) + " has a method " + quote_name(method));
    if (has_arg && !with_int)
        throw ContentError(m_doc.place_of(where) + " > arg: " + quote_name(method) +
                           " takes no number");
    if (!has_arg && !without)
        throw ContentError(m_doc.place_of(where) + ": " + quote_name(method) +
                           " needs a number in \"arg\"");
}

}  // namespace crumb
