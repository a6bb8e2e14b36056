#pragma once
// Where the world gets its scenes and templates from.

#include <string>
#include <string_view>

namespace crumb {

class World;
class GameObject;

class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool has_scene(std::string_view name) const = 0;
    // Builds the scene's objects into the world (not yet awake). Throws ContentError.
    virtual void build_scene(World& world, std::string_view name) = 0;
    // Builds a copy of a template; null when the store has no such template.
    // Throws ContentError for a template file that is refused.
    virtual GameObject* build_template(World& world, std::string_view name, GameObject* parent) = 0;
    virtual std::string setting(std::string_view key) const = 0;
};

}  // namespace crumb
