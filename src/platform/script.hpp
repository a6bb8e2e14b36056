#pragma once
// Base of the game's scripts. A script class derives from ScriptOf<Self>, names
// itself in kClassName and fills its table in describe().

#include <optional>
#include <string>
#include <string_view>

#include "platform/component.hpp"
#include "platform/routine.hpp"
#include "platform/script_class.hpp"

namespace crumb {

class Collider;
class Context;

class Script : public Component {
public:
    Script() : Component(ComponentKind::Script) {}

    virtual const ScriptClass& script_class() const = 0;

    // Life cycle, called by the engine.
    virtual void awake() {}
    virtual void start() {}
    // A class without an update of its own is left out of the frame's updates
    // after its first one (this one marks it).
    virtual void update() { m_update_unused = true; }
    virtual void on_pointer_down() {}
    virtual void on_pointer_drag() {}
    virtual void on_pointer_up() {}
    virtual void on_trigger_enter(Collider& other) { (void)other; }
    // The object moves with the pointer while pressed, so a hint shows it carried
    // to where it goes rather than tapped.
    virtual bool follows_pointer() const { return false; }

    Context& ctx() const;

    // Named calls through the class table; false when the class has no such method.
    bool call(std::string_view method, std::optional<int> arg = std::nullopt);
    bool has_method(std::string_view method) const;

    // Delayed call of a named method, owned by this script.
    void invoke(std::string_view method, double seconds);
    void cancel_invoke(std::string_view method);

    // Timed sequences, owned by this script. Starting by name looks the routine up
    // in the class table; a name the class lacks is a content error (logged, skipped).
    void start_routine(std::string_view name);
    void start_routine(Routine routine, std::string_view name = "");
    void stop_routine(std::string_view name);
    void stop_all_routines();

    bool started() const { return m_started; }

private:
    friend class EngineAccess;
    bool m_awoken = false;
    bool m_started = false;
    bool m_update_unused = false;
};

template <class T>
class ScriptOf : public Script {
public:
    static const ScriptClass& klass() {
        static const ScriptClass table = [] {
            ScriptTable<T> t(T::kClassName);
            T::describe(t);
            return t.take();
        }();
        return table;
    }
    const ScriptClass& script_class() const override { return klass(); }
};

// All script classes the content may name, created by class name.
class ScriptRegistry {
public:
    template <class T>
    void add() {
        const ScriptClass& c = T::klass();
        m_classes[c.name] = &c;
    }
    const ScriptClass* find(std::string_view name) const {
        auto it = m_classes.find(std::string(name));
        return it == m_classes.end() ? nullptr : it->second;
    }
    // Every class, e.g. to check a scenario's calls before it runs.
    template <class F>
    void for_each(F&& f) const {
        for (const auto& [name, c] : m_classes) f(*c);
    }

private:
    std::unordered_map<std::string, const ScriptClass*> m_classes;
};

}  // namespace crumb
