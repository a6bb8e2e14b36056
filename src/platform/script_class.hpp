/*
 * Turns pointers to members of a script class into type-erased entries found by string. A
 * ScriptTable<T> collects them while T::describe() runs, and take() moves the finished ScriptClass
 * out for ScriptOf<T>::klass() to keep as a static const table. Entries hold no instance: each is
 * handed a Script& when used and casts it to T without a runtime check, so a table fits only
 * scripts of its own class.
 */
#pragma once
// The one table each script class fills: its name, the public methods that content
// and delayed calls reach by name, its named timed sequences and its content fields.
//
//     static void describe(ScriptTable<LoadingScene>& t) {
//         t.field("LoadingBar", &LoadingScene::LoadingBar);
//         t.method("goToNextScene", &LoadingScene::goToNextScene);
//     }

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/resources.hpp"
#include "platform/routine.hpp"

namespace crumb {

class Script;
class GameObject;

enum class FieldKind {
    Object,
    ObjectList,
    Component,
    Sprite,
    SpriteList,
    Color,
    ColorList,
    String,
    StringList,
    Float,
    FloatList,
    Int,
    IntList,
    Bool,
    Vec3,
    AudioClip,
};

// The address comes back untyped, so kind (with component for component pointers) is the only
// record of what to cast it to. For pointer fields it is the address of the pointer member, not of
// the object pointed to.
struct FieldSlot {
    std::string name;
    FieldKind kind;
    ComponentKind component = ComponentKind::Script;  // for FieldKind::Component
    std::function<void*(Script&)> address;
};

// One call signature serves both forms; when takes_int is false the int passed is ignored.
struct MethodSlot {
    bool takes_int = false;
    std::function<void(Script&, int)> call;
};

using RoutineFactory = std::function<Routine(Script&)>;

// Names looked up as they come, without a string made for each lookup.
struct NameHash {
    using is_transparent = void;
    // A lookup by string_view needs both this hash and equal_to<> to be transparent. It finds keys
    // stored as std::string because equal text hashes the same in either type.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

struct ScriptClass {
    std::string name;
    std::function<std::unique_ptr<Script>()> create;
    NameMap<MethodSlot> methods;
    NameMap<RoutineFactory> routines;
    std::vector<FieldSlot> fields;

    const MethodSlot* method(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : &it->second;
    }
    const RoutineFactory* routine(std::string_view n) const {
        auto it = routines.find(n);
        return it == routines.end() ? nullptr : &it->second;
    }
    // Scans in the order describe() added the fields, so the first of two equal names wins.
    const FieldSlot* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

namespace detail {
// Left undefined for other types, so registering a field of an unsupported type fails to compile.
template <class M>
struct FieldKindOf;
template <>
struct FieldKindOf<GameObject*> {
    static constexpr FieldKind value = FieldKind::Object;
};
template <>
struct FieldKindOf<std::vector<GameObject*>> {
    static constexpr FieldKind value = FieldKind::ObjectList;
};
template <>
struct FieldKindOf<const Sprite*> {
    static constexpr FieldKind value = FieldKind::Sprite;
};
template <>
struct FieldKindOf<std::vector<const Sprite*>> {
    static constexpr FieldKind value = FieldKind::SpriteList;
};
template <>
struct FieldKindOf<Color> {
    static constexpr FieldKind value = FieldKind::Color;
};
template <>
struct FieldKindOf<std::vector<Color>> {
    static constexpr FieldKind value = FieldKind::ColorList;
};
template <>
struct FieldKindOf<std::string> {
    static constexpr FieldKind value = FieldKind::String;
};
template <>
struct FieldKindOf<std::vector<std::string>> {
    static constexpr FieldKind value = FieldKind::StringList;
};
template <>
struct FieldKindOf<float> {
    static constexpr FieldKind value = FieldKind::Float;
};
template <>
struct FieldKindOf<std::vector<float>> {
    static constexpr FieldKind value = FieldKind::FloatList;
};
template <>
struct FieldKindOf<int> {
    static constexpr FieldKind value = FieldKind::Int;
};
template <>
struct FieldKindOf<std::vector<int>> {
    static constexpr FieldKind value = FieldKind::IntList;
};
template <>
struct FieldKindOf<bool> {
    static constexpr FieldKind value = FieldKind::Bool;
};
template <>
struct FieldKindOf<Vec3> {
    static constexpr FieldKind value = FieldKind::Vec3;
};
template <>
struct FieldKindOf<const AudioClip*> {
    static constexpr FieldKind value = FieldKind::AudioClip;
};
}  // namespace detail

template <class T>
class ScriptTable {
public:
    explicit ScriptTable(std::string name) {
        m_class.name = std::move(name);
        m_class.create = [] { return std::make_unique<T>(); };
    }

    // Both overloads write to the same map by name: registering a name again replaces the earlier
    // entry, even one with the other signature.
    void method(const std::string& name, void (T::*fn)()) {
        m_class.methods[name] = {false, [fn](Script& s, int) { (static_cast<T&>(s).*fn)(); }};
    }
    void method(const std::string& name, void (T::*fn)(int)) {
        m_class.methods[name] = {true, [fn](Script& s, int v) { (static_cast<T&>(s).*fn)(v); }};
    }
    // Calling the factory only creates the suspended coroutine; the returned Routine owns its
    // frame.
    void routine(const std::string& name, Routine (T::*fn)()) {
        m_class.routines[name] = [fn](Script& s) { return (static_cast<T&>(s).*fn)(); };
    }
    template <class M>
    void field(const std::string& name, M T::*member) {
        FieldSlot slot;
        slot.name = name;
        // Component pointers are caught here because FieldKindOf has no entry for them. A float
        // member fails the pointer test and gets FieldKind::Float; const Sprite* passes it but is
        // no Component, so it gets FieldKind::Sprite.
        if constexpr (std::is_pointer_v<M> &&
                      std::is_base_of_v<Component, std::remove_pointer_t<M>>) {
            slot.kind = FieldKind::Component;
            slot.component = std::remove_pointer_t<M>::kKind;
        } else {
            slot.kind = detail::FieldKindOf<M>::value;
        }
        slot.address = [member](Script& s) -> void* { return &(static_cast<T&>(s).*member); };
        m_class.fields.push_back(std::move(slot));
    }

    // Empties the builder, so it comes after the last registration.
    ScriptClass take() { return std::move(m_class); }

private:
    ScriptClass m_class;
};

}  // namespace crumb
