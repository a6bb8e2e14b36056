#pragma once
// Base of the game's scripts. A script class derives from ScriptOf<Self>, names
// itself in kClassName and fills its table in describe().

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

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

    // Rows of a table that several scenes add to (a trigger's cases, a Drag's extras).
    // Each scene adds its own rows, and the table keeps them in the order added: the
    // game registers its scenes in their order, which makes it the table's order.
    template <class Row>
    void add_rows(std::string_view scene, std::span<const Row> rows) {
        RowTable<Row>& table = rows_of<Row>();
        table.all.insert(table.all.end(), rows.begin(), rows.end());
        std::vector<Row>& own = table.by_scene[std::string(scene)];
        own.insert(own.end(), rows.begin(), rows.end());
    }
    // Every scene's rows.
    template <class Row>
    std::span<const Row> rows() const {
        const RowTable<Row>* table = find_rows<Row>();
        return table ? std::span<const Row>(table->all) : std::span<const Row>();
    }
    // One scene's rows.
    template <class Row>
    std::span<const Row> rows(std::string_view scene) const {
        const RowTable<Row>* table = find_rows<Row>();
        if (!table) return {};
        auto it = table->by_scene.find(scene);
        return it == table->by_scene.end() ? std::span<const Row>()
                                           : std::span<const Row>(it->second);
    }

private:
    template <class Row>
    struct RowTable {
        std::vector<Row> all;
        std::map<std::string, std::vector<Row>, std::less<>> by_scene;
    };
    template <class Row>
    RowTable<Row>& rows_of() {
        std::shared_ptr<void>& slot = m_rows[std::type_index(typeid(Row))];
        if (!slot) slot = std::make_shared<RowTable<Row>>();
        return *static_cast<RowTable<Row>*>(slot.get());
    }
    template <class Row>
    const RowTable<Row>* find_rows() const {
        auto it = m_rows.find(std::type_index(typeid(Row)));
        return it == m_rows.end() ? nullptr : static_cast<const RowTable<Row>*>(it->second.get());
    }

    std::unordered_map<std::string, const ScriptClass*> m_classes;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_rows;
};

}  // namespace crumb
