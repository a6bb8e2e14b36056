/*
 * Carries out single operations on objects found by name: sounds, particles, component switches,
 * parenting, tweens and drags. Most calls go through component, which uses find and then asks the
 * object for the wanted type; the movement calls need only find. Both report a failure under the
 * calling operation's name and return null, and the callers then do nothing. No state is kept
 * between calls, so an object may come and go without leaving a stale pointer here.
 */
#include "game/toolkit/shared_class.hpp"

#include "game/toolkit/drag.hpp"
#include "platform/components.hpp"

namespace SharedClass1 {

using namespace crumb;

// The header declares this template without a body, so component links only for the types
// specialised here. A new component type needs its own text, placed above the first function that
// uses it.
template <>
const char* SharedClass::missing_component_text<AudioSource>() {
    return "object has no audio source";
}
template <>
const char* SharedClass::missing_component_text<ParticleSystem>() {
    return "object has no particle system";
}
template <>
const char* SharedClass::missing_component_text<Animator>() {
    return "object has no animator";
}
template <>
const char* SharedClass::missing_component_text<SpriteRenderer>() {
    return "object has no sprite renderer";
}
template <>
const char* SharedClass::missing_component_text<BoxCollider>() {
    return "object has no box collider";
}
template <>
const char* SharedClass::missing_component_text<UIImage>() {
    return "object has no UI image";
}

// Callers must still test the result, since the report does not interrupt them.
GameObject* SharedClass::find(Ctx& ctx, std::string_view operation, std::string_view name) {
    GameObject* obj = ctx.find(name);
    if (!obj) ctx.content_error(operation, name, "no active object of that name");
    return obj;
}

void SharedClass::play_sound(Ctx& ctx, std::string_view name) {
    if (auto* a = component<AudioSource>(ctx, "play_sound", name)) a->play();
}

void SharedClass::stop_sound(Ctx& ctx, std::string_view name) {
    if (auto* a = component<AudioSource>(ctx, "stop_sound", name)) a->stop();
}

void SharedClass::play_particle(Ctx& ctx, std::string_view name) {
    if (auto* p = component<ParticleSystem>(ctx, "play_particle", name)) p->play();
}

void SharedClass::stop_particle(Ctx& ctx, std::string_view name) {
    if (auto* p = component<ParticleSystem>(ctx, "stop_particle", name)) p->stop();
}

void SharedClass::enable_animator(Ctx& ctx, std::string_view anim) {
    if (auto* a = component<Animator>(ctx, "enable_animator", anim)) a->set_enabled(true);
}

void SharedClass::disable_animator(Ctx& ctx, std::string_view anim) {
    if (auto* a = component<Animator>(ctx, "disable_animator", anim)) a->set_enabled(false);
}

void SharedClass::enable_Rnderer(Ctx& ctx, std::string_view obj) {
    if (auto* r = component<SpriteRenderer>(ctx, "enable_Rnderer", obj)) r->set_enabled(true);
}

void SharedClass::disable_Rnderer(Ctx& ctx, std::string_view obj) {
    if (auto* r = component<SpriteRenderer>(ctx, "disable_Rnderer", obj)) r->set_enabled(false);
}

void SharedClass::enable_boxcollider(Ctx& ctx, std::string_view obj) {
    if (auto* c = component<BoxCollider>(ctx, "enable_boxcollider", obj)) c->set_enabled(true);
}

void SharedClass::disable_boxcollider(Ctx& ctx, std::string_view obj) {
    if (auto* c = component<BoxCollider>(ctx, "disable_boxcollider", obj)) c->set_enabled(false);
}

void SharedClass::change_Parent(Ctx& ctx, std::string_view child, std::string_view parent) {
    GameObject* c = find(ctx, "change_Parent", child);
    GameObject* p = find(ctx, "change_Parent", parent);
    // Both names are looked up before this test, so if both are missing, both are reported.
    if (c && p) c->transform().set_parent(p, true);
}

void SharedClass::change_Layer(Ctx& ctx, std::string_view child, int layer) {
    // The number becomes the sprite's sorting order, which decides what it is drawn in front of.
    if (auto* r = component<SpriteRenderer>(ctx, "change_Layer", child)) r->sorting_order = layer;
}

void SharedClass::HorizontalGlimo(Ctx& ctx, std::string_view name, float pos, float time) {
    // Resolves the name once and hands over to the overload for an object already at hand.
    if (GameObject* obj = find(ctx, "HorizontalGlimo", name)) HorizontalGlimo(ctx, *obj, pos, time);
}

void SharedClass::HorizontalGlimo(Ctx& ctx, GameObject& obj, float pos, float time) {
    ctx.tweens().move_to(obj,
                         TweenArgs::Hash("x", pos, "time", time, "easetype", EaseType::linear));
}

void SharedClass::HorizontalGlimo_bounce(Ctx& ctx, std::string_view name, float pos) {
    // No time is given, so the duration is left to the tween system's default.
    if (GameObject* obj = find(ctx, "HorizontalGlimo_bounce", name))
        ctx.tweens().move_to(*obj, TweenArgs::Hash("x", pos, "easetype", EaseType::easeOutBounce));
}

void SharedClass::GlimoXY(Ctx& ctx, std::string_view name, float x, float y, float time) {
    // The target is in the parent's space because of islocal, unlike the other moves here, which
    // do not set it. An object under a parent at x 3 that is sent to x -1 ends at world x 2 if the
    // parent is neither turned nor scaled.
    if (GameObject* obj = find(ctx, "GlimoXY", name))
        ctx.tweens().move_to(*obj, TweenArgs::Hash("x", x, "y", y, "time", time, "easetype",
                                                   EaseType::easeInOutBounce, "islocal", true));
}

// Here pos is an angle about the z axis, not a position.
void SharedClass::RotateTo(Ctx& ctx, std::string_view name, float pos, float time) {
    if (GameObject* obj = find(ctx, "RotateTo", name))
        ctx.tweens().rotate_to(
            *obj, TweenArgs::Hash("z", pos, "time", time, "easetype", EaseType::linear));
}

void SharedClass::nextGlimo(Ctx& ctx, float pos) {
    if (GameObject* obj = find(ctx, "nextGlimo", "next"))
        ctx.tweens().move_to(*obj, TweenArgs::Hash("x", pos, "easetype", EaseType::easeOutBounce));
}

void SharedClass::indicator_movement_x(Ctx& ctx, std::string_view indicator, float x, float speed) {
    // A speed replaces the time, so a longer way takes longer. The ping-pong loop runs back and
    // forth, and nothing in this class ends it.
    if (GameObject* obj = find(ctx, "indicator_movement_x", indicator))
        ctx.tweens().move_to(
            *obj, TweenArgs::Hash("X", x, "speed", speed, "easetype", EaseType::linear, "looptype",
                                  LoopType::pingPong));
}

void SharedClass::AddDrag(Ctx& ctx, std::string_view name) {
    if (GameObject* obj = find(ctx, "AddDrag", name)) ctx.add_script<Drag>(*obj);
}

void SharedClass::DestroyDrag(Ctx& ctx, GameObject& obj) {
    // An object without a Drag is passed over without a report; take_dropped relies on this when
    // it hands in the trigger's own object.
    if (auto* drag = obj.get<Drag>()) ctx.destroy(*drag);
}

}  // namespace SharedClass1
