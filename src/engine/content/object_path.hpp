#pragma once
// Naming objects in content: "Bar" is an object named Bar; "Panel/Bar" the object
// named Bar whose parent is named Panel (and so on up). An object whose whole name
// is the path, slashes and all, always comes first.

#include <string_view>
#include <vector>

namespace crumb {

class GameObject;

// The last part of a path: the name of the object it ends at.
std::string_view path_leaf(std::string_view path);

// True when obj is what the path names, climbing through parents no higher than
// just below `stop` (null: no limit).
bool path_matches(const GameObject& obj, std::string_view path, const GameObject* stop);

// The nearest descendant of root (breadth first) the path names, or null.
GameObject* find_below(const GameObject& root, std::string_view path);

}  // namespace crumb
