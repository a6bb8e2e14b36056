/*
 * Builds the interface components and the sprite button from their settings, each method being
 * called through the component_types table. A method adds its component and passes it with a
 * static table of keys and lambdas to read_fields. Plain settings are stored once a typed reader
 * has accepted them. The button entries instead give read_binding the button's game object and a
 * function that finds the slot to fill.
 */
#include "engine/content/scene_loader.hpp"

#include "engine/content/field_table.hpp"
#include "engine/content/value_readers.hpp"

namespace crumb {

using namespace content;

// --- user interface components -------------------------------------------------------------

void SceneLoader::add_canvas(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<Canvas> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"reference_size",
         [](auto&, auto& c, auto& x, auto& at) {
             c.reference_size = read_size(x, at);
             // read_size lets 0 through, but a canvas needs both sides above 0: IdleHint::place
             // divides by the reference height and by the ratio of the sides. [1920, 0] passes the
             // line above and is refused here.
             if (c.reference_size.x <= 0 || c.reference_size.y <= 0)
                 fail(at, "the reference size must be more than 0 each way");
         }},
        {"order", [](auto&, auto& c, auto& x, auto& at) { c.sorting_order = read_int(x, at); }},
    };
    read_fields(*this, fields, *obj.add<Canvas>(), v, w);
}

void SceneLoader::add_ui_rect(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<UIRect> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.size = read_size(x, at); }},
        {"blocks_pointer",
         [](auto&, auto& c, auto& x, auto& at) { c.blocks_pointer = read_bool(x, at); }},
    };
    read_fields(*this, fields, *obj.add<UIRect>(), v, w);
}

void SceneLoader::add_ui_image(GameObject& obj, const Value& v, const Where& w) {
    // Settings are applied in file order, so no entry may count on another having run: fill_amount
    // can come before filled or fill_method.
    static constexpr Field<UIImage> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"sprite", [](auto& l, auto& c, auto& x, auto& at) { c.sprite = l.picture(x, at); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.color = read_color(x, at); }},
        {"filled", [](auto&, auto& c, auto& x, auto& at) { c.filled = read_bool(x, at); }},
        {"fill_method",
         [](auto&, auto& c, auto& x, auto& at) {
             c.fill_method = read_choice<FillMethod>(x, at,
                                                     {{"horizontal", FillMethod::Horizontal},
                                                      {"vertical", FillMethod::Vertical},
                                                      {"radial", FillMethod::Radial}});
         }},
        {"fill_amount",
         [](auto&, auto& c, auto& x, auto& at) { c.set_fill_amount(read_between(x, at, 0, 1)); }},
    };
    read_fields(*this, fields, *obj.add<UIImage>(), v, w);
}

void SceneLoader::add_ui_text(GameObject& obj, const Value& v, const Where& w) {
    // Here "size" is one number above 0 for the font, not a [w, h] pair. The text is copied into a
    // string of the component's own.
    static constexpr Field<UIText> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"text",
         [](auto&, auto& c, auto& x, auto& at) { c.text = std::string(read_string(x, at)); }},
        {"color", [](auto&, auto& c, auto& x, auto& at) { c.color = read_color(x, at); }},
        {"size", [](auto&, auto& c, auto& x, auto& at) { c.font_size = read_above_zero(x, at); }},
        {"fit", [](auto&, auto& c, auto& x, auto& at) { c.fit = read_bool(x, at); }},
    };
    read_fields(*this, fields, *obj.add<UIText>(), v, w);
}

void SceneLoader::add_ui_button(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<UIButton> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"interactable",
         [](auto&, auto& c, auto& x, auto& at) { c.interactable = read_bool(x, at); }},
        {"on_click",
         [](auto& l, auto& c, auto& x, auto& at) {
             check_array(x, at);
             // All slots are made before any binding is read, so each index below is valid. An
             // empty list leaves the button without bindings.
             c.bindings.resize(x.size());
             // The slot is handed over as a function holding the button's address and the index by
             // value. It looks the slot up at each call, so it still works after the vector moves
             // its elements, provided the button stays in place.
             for (std::size_t i = 0; i < x.size(); ++i)
                 l.read_binding(c.game_object(), x[i], at.element(static_cast<int>(i)),
                                [b = &c, i]() -> MethodBinding& { return b->bindings[i]; });
         }},
    };
    read_fields(*this, fields, *obj.add<UIButton>(), v, w);
}

void SceneLoader::add_sprite_button(GameObject& obj, const Value& v, const Where& w) {
    static constexpr Field<SpriteButton> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
        {"on_tap",
         [](auto& l, auto& c, auto& x, auto& at) {
             // One binding instead of a list, so the slot function needs no index, only the
             // button's address.
             l.read_binding(c.game_object(), x, at,
                            [b = &c]() -> MethodBinding& { return b->binding; });
         }},
    };
    read_fields(*this, fields, *obj.add<SpriteButton>(), v, w);
}

void SceneLoader::add_event_system(GameObject& obj, const Value& v, const Where& w) {
    // "enabled" is the one setting; read_fields refuses any other key.
    static constexpr Field<EventSystem> fields[] = {
        {"enabled", [](auto& l, auto& c, auto& x, auto& at) { l.enabled(c, x, at); }},
    };
    read_fields(*this, fields, *obj.add<EventSystem>(), v, w);
}

}  // namespace crumb
