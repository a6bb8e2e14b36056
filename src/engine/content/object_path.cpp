/*
 * Tests names against the object tree in two strengths: first the whole path as one name, then
 * part by part from the leaf up through the parents. path_matches tests one given object, and
 * find_below searches a subtree.
 */
#include "engine/content/object_path.hpp"

#include "platform/game_object.hpp"

namespace crumb {

std::string_view path_leaf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

namespace {
// For "Panel/Bar" the object must be named Bar and its parent Panel. Whatever lies above Panel is
// not looked at, and stop itself can't supply a part.
bool segments_match(const GameObject& obj, std::string_view path, const GameObject* stop) {
    const GameObject* o = &obj;
    while (true) {
        auto slash = path.rfind('/');
        std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (o->name() != leaf) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        o = o->transform().parent();
        if (!o || o == stop) return false;
    }
}

template <class Match>
GameObject* breadth_first(const GameObject& root, Match&& match) {
    // Starting from root's children keeps root itself out of the search. The loop goes by index
    // because the insert may move the queue's storage.
    std::vector<GameObject*> queue(root.transform().children());
    for (std::size_t i = 0; i < queue.size(); ++i) {
        GameObject* o = queue[i];
        if (match(*o)) return o;
        const auto& kids = o->transform().children();
        queue.insert(queue.end(), kids.begin(), kids.end());
    }
    return nullptr;
}
}  // namespace

bool path_matches(const GameObject& obj, std::string_view path, const GameObject* stop) {
    if (obj.name() == path) return true;
    return path.find('/') != std::string_view::npos && segments_match(obj, path, stop);
}

// The whole-name search covers the entire subtree first, so a deep object named "A/B" beats a
// nearer B under A.
GameObject* find_below(const GameObject& root, std::string_view path) {
    if (GameObject* exact =
            breadth_first(root, [&](const GameObject& o) { return o.name() == path; }))
        return exact;
    if (path.find('/') == std::string_view::npos) return nullptr;
    return breadth_first(root, [&](const GameObject& o) { return segments_match(o, path, &root); });
}

}  // namespace crumb
