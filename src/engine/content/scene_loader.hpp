#pragma once
// Builds the objects of one parsed scene or template file into a world. Objects,
// components and scripts are made in file order; references between them (script
// fields, button bindings, animation targets and events) are settled once the
// whole file exists, so they may point forwards.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/json_reader.hpp"
#include "platform/components.hpp"
#include "platform/game_object.hpp"
#include "platform/script_class.hpp"

namespace crumb {

class ContentStore;
class Script;
class World;

class SceneLoader {
public:
    SceneLoader(ContentStore& store, World& world, const content::Document& doc);

    // A scene file: {"objects": [...]}. Throws ContentError.
    void build_scene();
    // A template file: one object, named after the template unless it says otherwise.
    GameObject& build_template(std::string_view name, GameObject* parent);

private:
    using Value = content::Value;
    using Member = content::Member;
    using Where = content::Where;
    using Builder = void (SceneLoader::*)(GameObject&, const Value&, const Where&);
    struct ComponentType {
        std::string_view name;
        ComponentKind kind;
        Builder build;
    };
    static const std::vector<ComponentType>& component_types();
    static std::string_view kind_name(ComponentKind kind);

    GameObject& build_object(const Value& v, Where w, GameObject* parent,
                             std::string_view default_name);
    void build_components(GameObject& obj, const Value& v, const Where& w);
    void build_script(GameObject& obj, const Value& v, Where w);
    void read_field(Script& s, const FieldSlot& slot, const Value& v, const Where& w);
    void settle();

    void add_sprite_renderer(GameObject& obj, const Value& v, const Where& w);
    void add_sprite_mask(GameObject& obj, const Value& v, const Where& w);
    void add_box_collider(GameObject& obj, const Value& v, const Where& w);
    void add_polygon_collider(GameObject& obj, const Value& v, const Where& w);
    void add_animator(GameObject& obj, const Value& v, const Where& w);
    void add_audio_source(GameObject& obj, const Value& v, const Where& w);
    void add_particle_system(GameObject& obj, const Value& v, const Where& w);
    void add_canvas(GameObject& obj, const Value& v, const Where& w);
    void add_ui_rect(GameObject& obj, const Value& v, const Where& w);
    void add_ui_image(GameObject& obj, const Value& v, const Where& w);
    void add_ui_text(GameObject& obj, const Value& v, const Where& w);
    void add_ui_button(GameObject& obj, const Value& v, const Where& w);
    void add_sprite_button(GameObject& obj, const Value& v, const Where& w);
    void add_event_system(GameObject& obj, const Value& v, const Where& w);
    void add_camera(GameObject& obj, const Value& v, const Where& w);

    AnimationClip read_state(GameObject& obj, const Value& v, Where w);
    // Reads {"target", "method", "arg"} now; the target and method are settled later.
    void read_binding(GameObject& self, const Value& v, const Where& w,
                      std::function<MethodBinding&()> slot);
    void enabled(Component& c, const Value& v, const Where& w);

    const Sprite* picture(const Value& v, const Where& w);
    const AudioClip* sound(const Value& v, const Where& w);

    // Settling: an object of this file by name or path, or a refusal at `where`.
    GameObject& object_named(std::string_view path, const Value* where);
    // Refuses a method that no script on the target has, or an argument that does
    // not fit it.
    void check_method(const GameObject& target, const std::string& method, bool has_arg,
                      const Value* where);

    ContentStore& m_store;
    World& m_world;
    const content::Document& m_doc;
    const GameObject* m_outside = nullptr;  // a template's parent, which is not in the file

    std::vector<GameObject*> m_made;  // file order
    struct Named {
        int first;
        int last;
    };
    std::unordered_map<std::string_view, Named> m_names;  // views of the objects' names
    std::vector<int> m_next_same_name;
    std::vector<std::function<void()>> m_settle;
    std::vector<BoxCollider*> m_unsized;  // box colliders of the current object without a size
};

}  // namespace crumb
