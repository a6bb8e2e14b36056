#pragma once
// An ingredient poured from its container: the dropped container is taken (see
// dropped_item.hpp) and its tilted pouring double shown at the bowl; a particle
// stream and the pouring sound run while the ingredient's layer grows; the stream
// and sound stop, the double turns back and slides away, and the button of the
// next ingredient wakes with a celebration. One Pour row describes one ingredient:
//
//     constexpr Pour kSugar{.form = kPot, .dropped = {.keeps_drag = true}, ...};
//     Routine sugar_pot(collider1& self, GameObject& item) { return pour(self, item, kSugar); }

#include <string_view>

#include "game/toolkit/dropped_item.hpp"
#include "platform/context.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

namespace pour_steps {

// The timing of a kind of container; bottles and bags pour differently.
struct PourForm {
    bool sound_at_drop;    // the pouring sound starts as the item lands, not with the stream
    double before_stream;  // from showing the double to starting the stream
    double before_grow;    // from starting the stream to growing the layer
    double stream_lead;    // a first short wait of the stream, before its main length
    double before_turn;    // from stopping the stream to turning the double back
};

// Bottles: the sound from the drop on, and a pause before the bottle turns back.
inline constexpr PourForm kBottle{true, 0.1, 0.5, 0.2, 1};
// Bags and pots: the sound with the stream; they turn back as it stops.
inline constexpr PourForm kBag{false, 0.2, 0.1, 0, 0};

struct Pour {
    PourForm form = kBag;
    dropped_item::Dropped dropped = {};
    std::string_view hint_at_drop = {};  // hint hand hidden as the item lands ("" none)
    std::string_view pouring_double = {};
    // Shows a double that starts inactive (no name finds it); null: the double's
    // sprite is shown by name.
    void (*show_double)(crumb::Context&) = nullptr;
    std::string_view particle = {};
    std::string_view layer = {};
    float grow_speed = 1;
    double stream = 4;             // seconds the stream runs after its lead
    std::string_view splash = {};  // shown while the stream runs ("" none)
    float rest_angle = 0;          // the double turns back to this angle
    float away_x = 0, away_y = 0;  // where it slides off to, in its parent's space
    double after_away = 1;
    std::string_view hint_at_end = {};  // hidden as the next button wakes ("" none)
    std::string_view next_button = {};
};

inline constexpr std::string_view kPouringSound = "dragging";

crumb::Routine pour(crumb::Script& trigger, crumb::GameObject& item, Pour row);

}  // namespace pour_steps
