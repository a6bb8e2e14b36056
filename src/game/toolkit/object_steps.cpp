/*
 * Switches components of scene objects on and off, either on an object handed in or on one looked
 * up by name through SharedClass. The setters report a missing component under a short label and
 * carry on, so a step never stops a running routine.
 */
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
    // Each call does its own lookup, so a missing collider does not keep the animator from being
    // enabled.
    SharedClass::enable_boxcollider(ctx, name);
    SharedClass::enable_animator(ctx, name);
}

void set_button(Context& ctx, std::string_view name, bool on) {
    GameObject* obj = SharedClass::find(ctx, "button", name);
    if (!obj) return;
    // The sprite button is tried first and the UI button only in its absence; an object with both
    // has just the first switched.
    if (auto* b = obj->get<SpriteButton>())
        b->set_enabled(on);
    else if (auto* u = obj->get<UIButton>())
        u->set_enabled(on);
    else
        ctx.content_error("button", name, "object has no button component");
}

void set_picture(Context& ctx, std::string_view name, const Sprite* picture,
                 std::string_view operation) {
    if (auto* r = SharedClass::component<SpriteRenderer>(ctx, operation, name)) r->sprite = picture;
}

// Touches the same two components as wake_button, which therefore undoes it.
void quiet_button(GameObject& button) {
    if (auto* collider = button.get<BoxCollider>()) collider->set_enabled(false);
    if (auto* animator = button.get<Animator>()) animator->set_enabled(false);
}

}  // namespace object_steps
