#pragma once
// One-call operations on named scene objects. Each looks the object up at the
// moment of the call; a missing object or component is reported once a scene and
// the operation is skipped.

#include <string_view>

#include "platform/context.hpp"

namespace SharedClass1 {

class SharedClass {
public:
    using Ctx = crumb::Context;

    static void play_sound(Ctx& ctx, std::string_view name);
    static void stop_sound(Ctx& ctx, std::string_view name);
    static void play_particle(Ctx& ctx, std::string_view name);
    static void stop_particle(Ctx& ctx, std::string_view name);
    static void enable_animator(Ctx& ctx, std::string_view anim);
    static void disable_animator(Ctx& ctx, std::string_view anim);
    static void enable_Rnderer(Ctx& ctx, std::string_view obj);
    static void disable_Rnderer(Ctx& ctx, std::string_view obj);
    static void enable_boxcollider(Ctx& ctx, std::string_view obj);
    static void disable_boxcollider(Ctx& ctx, std::string_view obj);
    static void change_Parent(Ctx& ctx, std::string_view child, std::string_view parent);
    static void change_Layer(Ctx& ctx, std::string_view child, int layer);

    static void HorizontalGlimo(Ctx& ctx, std::string_view name, float pos, float time);
    static void HorizontalGlimo(Ctx& ctx, crumb::GameObject& obj, float pos, float time);
    static void HorizontalGlimo_bounce(Ctx& ctx, std::string_view name, float pos);
    static void GlimoXY(Ctx& ctx, std::string_view name, float x, float y, float time);
    static void RotateTo(Ctx& ctx, std::string_view name, float pos, float time);
    static void nextGlimo(Ctx& ctx, float pos);
    static void indicator_movement_x(Ctx& ctx, std::string_view indicator, float x, float speed);

    // Attaches a new drag component to the named object / removes the object's one
    // (at the end of the frame).
    static void AddDrag(Ctx& ctx, std::string_view name);
    static void DestroyDrag(Ctx& ctx, crumb::GameObject& obj);

    // The named object, or null after reporting it as a content error.
    static crumb::GameObject* find(Ctx& ctx, std::string_view operation, std::string_view name);
    // The named object's component of type T, or null after reporting.
    template <class T>
    static T* component(Ctx& ctx, std::string_view operation, std::string_view name) {
        crumb::GameObject* obj = find(ctx, operation, name);
        if (!obj) return nullptr;
        T* c = obj->get<T>();
        if (!c) ctx.content_error(operation, name, missing_component_text<T>());
        return c;
    }

private:
    template <class T>
    static const char* missing_component_text();
};

}  // namespace SharedClass1

using SharedClass1::SharedClass;
