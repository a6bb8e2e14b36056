#pragma once
// The settings table of a content class, and the reader that walks a file's object
// through it. Each reader keeps one table: the key, and what reading it does to the
// thing being built; unknown keys are refused, the others read in file order.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/content/json_reader.hpp"

namespace crumb {
class SceneLoader;
}

namespace crumb::content {

// One setting of a content class: its key, and how reading it changes `T`, the thing
// being built (a component, or a small record of what its reader has seen so far).
template <class T>
struct Field {
    std::string_view key;
    void (*read)(SceneLoader& loader, T& into, const Value& v, const Where& w);
};

// Refuses keys that are not in `fields` (the first, in file order), then reads each
// value in file order through its entry.
template <class T, std::size_t N>
void read_fields(SceneLoader& loader, const Field<T> (&fields)[N], T& into, const Value& v,
                 const Where& w) {
    check_object(v, w);
    auto find = [&](std::string_view key) -> const Field<T>* {
        for (const Field<T>& f : fields)
            if (f.key == key) return &f;
        return nullptr;
    };
    for (const Member& m : v.members()) {
        if (find(m.key)) continue;
        std::string list;
        for (const Field<T>& f : fields) {
            if (!list.empty()) list += ", ";
            list += f.key;
        }
        fail(w, "unknown field \"" + std::string(m.key) + "\" (known: " + list + ")");
    }
    for (const Member& m : v.members()) {
        Where at = w.at(m.key);
        find(m.key)->read(loader, into, m.value, at);
    }
}

}  // namespace crumb::content
