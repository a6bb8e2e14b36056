/*
 * Builds one script from its content value: build_script finds the class, creates an instance,
 * fills its fields through read_field and then hands it to the world. Each field slot gives only
 * an untyped address, and the slot's kind decides the type it is written through. Plain values are
 * stored at once. References to objects and components start as null and are queued in m_settle,
 * whose entries look the names up later, so both the script and the parsed document must stay in
 * place until those entries have run.
 */
#include "engine/content/scene_loader.hpp"

#include "engine/log/log_text.hpp"
#include "engine/scene/world.hpp"
#include "platform/script.hpp"

namespace crumb {

using namespace content;

namespace {

// The cast down from Component is unchecked, so T must be the component's real type. The write
// goes through T** because the T pointer itself is what the field stores. A null c stays null.
template <class T>
void put_component(void* address, Component* c) {
    *static_cast<T**>(address) = static_cast<T*>(c);
}

// Script fields hold typed pointers; write each through its own type.
bool write_component(void* address, ComponentKind kind, Component* c) {
    switch (kind) {
        case ComponentKind::SpriteRenderer:
            put_component<SpriteRenderer>(address, c);
            return true;
        case ComponentKind::SpriteMask:
            put_component<SpriteMask>(address, c);
            return true;
        case ComponentKind::BoxCollider:
            put_component<BoxCollider>(address, c);
            return true;
        case ComponentKind::PolygonCollider:
            put_component<PolygonCollider>(address, c);
            return true;
        case ComponentKind::Animator:
            put_component<Animator>(address, c);
            return true;
        case ComponentKind::AudioSource:
            put_component<AudioSource>(address, c);
            return true;
        case ComponentKind::ParticleSystem:
            put_component<ParticleSystem>(address, c);
            return true;
        case ComponentKind::Canvas:
            put_component<Canvas>(address, c);
            return true;
        case ComponentKind::UIRect:
            put_component<UIRect>(address, c);
            return true;
        case ComponentKind::UIImage:
            put_component<UIImage>(address, c);
            return true;
        case ComponentKind::UIText:
            put_component<UIText>(address, c);
            return true;
        case ComponentKind::UIButton:
            put_component<UIButton>(address, c);
            return true;
        case ComponentKind::SpriteButton:
            put_component<SpriteButton>(address, c);
            return true;
        case ComponentKind::EventSystem:
            put_component<EventSystem>(address, c);
            return true;
        case ComponentKind::Camera:
            put_component<Camera>(address, c);
            return true;
        // Returns false with nothing written, which read_field turns into a refusal.
        case ComponentKind::Script:
            return false;
    }
    return false;
}

}  // namespace

void SceneLoader::build_script(GameObject& obj, const Value& v, Where w) {
    check_object(v, w);
    const Value* cls_name = v.find("class");
    if (!cls_name) fail(w, "a script needs a \"class\"");
    Where class_at = w.at("class");
    std::string_view name = read_string(*cls_name, class_at);
    const ScriptClass* cls = m_world.scripts().find(name);
    if (!cls) fail(class_at, "no script class " + quote_name(name));
    w.label = cls->name;
    check_keys(v, w, {"class", "enabled", "fields"});

    // The script is owned here until the end, so a refusal thrown by a later read destroys it
    // instead of leaving it attached half filled.
    std::unique_ptr<Script> script = cls->create();
    if (const Value* e = v.find("enabled")) script->set_enabled(read_bool(*e, w.at("enabled")));
    // Without "fields", or for keys it leaves out, a field keeps whatever create() gave it.
    if (const Value* fields = v.find("fields")) {
        Where fw = w.at("fields");
        check_object(*fields, fw);
        for (const Member& m : fields->members()) {
            const FieldSlot* slot = cls->field(m.key);
            if (!slot) fail(fw, cls->name + " has no field " + quote_name(m.key));
            read_field(*script, *slot, m.value, fw.at(m.key));
        }
    }
    // Moving the unique_ptr passes on ownership but does not move the script itself, so the field
    // addresses already captured in m_settle still point into it.
    m_world.attach_script(obj, std::move(script));
}

// Reads one value into the field that the slot describes. The slot kind must match the field's
// real type, since every cast below relies on it.
void SceneLoader::read_field(Script& s, const FieldSlot& slot, const Value& v, const Where& w) {
    void* address = slot.address(s);
    // Shared by the list kinds: the element type is taken from what the given reader returns. The
    // result is built apart and assigned whole, so an element that is refused leaves the script's
    // own list as it was.
    auto list = [&](auto&& read) {
        check_array(v, w);
        using T = decltype(read(v, w));
        std::vector<T> out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            out.push_back(read(v[i], w.element(static_cast<int>(i))));
        return out;
    };
    // Object names are looked up once the whole file exists.
    auto reference = [](const Value& x, const Where& at) -> const Value* {
        // Null is a valid answer and means no object, while an empty string is refused just like a
        // number would be.
        if (x.is_null()) return nullptr;
        if (!x.is_string() || x.str().empty()) wrong_type(x, at, "an object name or null");
        return &x;
    };

    switch (slot.kind) {
        case FieldKind::Object: {
            auto* field = static_cast<GameObject**>(address);
            *field = nullptr;
            // The queued entry keeps a pointer to the Value, not a copy of its text. The same
            // pointer also goes to object_named along with the name.
            if (const Value* name = reference(v, w))
                m_settle.push_back(
                    [this, field, name] { *field = &object_named(name->str(), name); });
            return;
        }
        case FieldKind::ObjectList: {
            std::vector<const Value*> names = list(reference);
            auto* field = static_cast<std::vector<GameObject*>*>(address);
            // The list gets its full length now, so positions match the content: ["cone", null,
            // "cup"] gives three nulls, and the queued entry later fills 0 and 2. The list must
            // keep at least that length until then, because the entry writes by index.
            field->assign(names.size(), nullptr);
            m_settle.push_back([this, field, names = std::move(names)] {
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i]) (*field)[i] = &object_named(names[i]->str(), names[i]);
            });
            return;
        }
        case FieldKind::Component: {
            // Writing null does two jobs: it clears the field, and it finds out whether this kind
            // can be written at all. It runs before the value is read, so a script reference is
            // refused even when the content says null.
            if (!write_component(address, slot.component, nullptr))
                fail(w, "script references cannot be set from content");
            const Value* name = reference(v, w);
            if (!name) return;
            // The kind is copied out of the slot, and w is not captured: it refers to a temporary
            // of build_script that is gone when the entry runs. The place for the error comes from
            // m_doc instead.
            m_settle.push_back([this, address, kind = slot.component, name] {
                GameObject& obj = object_named(name->str(), name);
                Component* c = obj.get(kind);
                // The name can be right and the component still absent, which shows only now that
                // the object has been found.
                if (!c)
                    throw ContentError(m_doc.place_of(name) + ": " + quote_name(obj.name()) +
                                       " has no " + std::string(kind_name(kind)));
                // The result needs no check, as this kind already passed the null write above.
                write_component(address, kind, c);
            });
            return;
        }
        case FieldKind::Sprite:
            *static_cast<const Sprite**>(address) = picture(v, w);
            return;
        case FieldKind::SpriteList:
            *static_cast<std::vector<const Sprite*>*>(address) =
                list([this](const Value& x, const Where& at) { return picture(x, at); });
            return;
        case FieldKind::Color:
            *static_cast<Color*>(address) = read_color(v, w);
            return;
        case FieldKind::ColorList:
            *static_cast<std::vector<Color>*>(address) = list(read_color);
            return;
        case FieldKind::String:
            *static_cast<std::string*>(address) = std::string(read_string(v, w));
            return;
        // Each element is turned into a std::string so that the list owns its text.
        case FieldKind::StringList:
            *static_cast<std::vector<std::string>*>(address) = list(
                [](const Value& x, const Where& at) { return std::string(read_string(x, at)); });
            return;
        case FieldKind::Float:
            *static_cast<float*>(address) = read_number(v, w);
            return;
        case FieldKind::FloatList:
            *static_cast<std::vector<float>*>(address) = list(read_number);
            return;
        case FieldKind::Int:
            *static_cast<int*>(address) = read_int(v, w);
            return;
        case FieldKind::IntList:
            *static_cast<std::vector<int>*>(address) = list(read_int);
            return;
        case FieldKind::Bool:
            *static_cast<bool*>(address) = read_bool(v, w);
            return;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(address) = read_vec3(v, w);
            return;
        case FieldKind::AudioClip:
            *static_cast<const AudioClip**>(address) = sound(v, w);
            return;
    }
}

}  // namespace crumb
