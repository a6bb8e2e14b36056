#include "game/toolkit/object_steps.hpp"

#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"

using namespace crumb;

namespace object_steps {

void set_collider(GameObject& obj, bool on) {
    if (auto* c = obj.get<BoxCollider>())
        c->set_enabled(on);
    else
        obj.ctx().content_error("box collider", obj.name(), "object has no box collider");
}

void set_animator(GameObject& obj, bool on) {
    if (auto* a = obj.get<Animator>())
        a->set_enabled(on);
    else
        obj.ctx().content_error("animator", obj.name(), "object has no animator");
}

void set_sprite(GameObject& obj, bool on) {
    if (auto* r = obj.get<SpriteRenderer>())
        r->set_enabled(on);
    else
        obj.ctx().content_error("sprite", obj.name(), "object has no sprite renderer");
}

void wake_button(Context& ctx, std::string_view name) {
    SharedClass::enable_boxcollider(ctx, name);
    SharedClass::enable_animator(ctx, name);
}

}  // namespace object_steps
