#pragma once
// The choosing steps of the dressing scenes (colouring, assembly, decoration):
// a kind's category button brings in its panel of choices, a choice brings in
// the kind's confirm button, and the confirm button sends the panel away. The
// panels are the scene's "grids", by kind.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/context.hpp"
#include "platform/game_object.hpp"
#include "platform/script.hpp"

namespace choice_panels {

// A press on one kind's category or confirm button.
struct Press {
    int kind;  // the index in the table of kinds
    bool confirm;
};

// Which button of which kind `name` is, in a table whose rows name their
// `category` and `confirm` buttons; none for any other name.
template <class Kinds>
std::optional<Press> press_of(std::string_view name, const Kinds& kinds) {
    int kind = 0;
    for (const auto& row : kinds) {
        if (name == row.category) return Press{kind, false};
        if (name == row.confirm) return Press{kind, true};
        ++kind;
    }
    return std::nullopt;
}

// The scene's panel of that kind, or null after reporting it.
crumb::GameObject* panel(crumb::Context& ctx, const std::vector<crumb::GameObject*>& grids,
                         int kind);

// The pressed category button of `kind`: a short celebration, the button goes
// quiet and turns upright, the kind before's panel goes and this kind's comes in
// to `panel_in`.
void open(crumb::Script& category, const std::vector<crumb::GameObject*>& grids, int kind,
          float panel_in);

// A press on one of the script's buttons, in a table of kinds as for press_of: a
// category button opens its kind's panel, a confirm button is the scene's own
// `confirmed(kind)`.
template <class Kinds, class Confirmed>
void on_press(crumb::Script& pressed, const Kinds& kinds,
              const std::vector<crumb::GameObject*>& grids, float panel_in, Confirmed confirmed) {
    const auto press = press_of(pressed.game_object().name(), kinds);
    if (!press) return;
    if (press->confirm)
        confirmed(press->kind);
    else
        open(pressed, grids, press->kind, panel_in);
}

// A choice was made: the kind's confirm button comes in to `x` in its parent's space.
void offer_confirm(crumb::Context& ctx, std::string_view confirm, float x);

}  // namespace choice_panels
