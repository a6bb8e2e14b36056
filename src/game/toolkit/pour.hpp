#pragma once
// An ingredient poured from its container: the dropped container is taken (see
// dropped_item.hpp) and its tilted pouring double shown at the bowl; a particle
// stream and the pouring sound run while the ingredient's layer grows; the stream
// and sound stop, the double turns back and slides away, and the button of the
// next ingredient wakes with a celebration. One Pour row describes one ingredient:
//
//     constexpr PourKind kPots{kBag, kPotDrop, "indicator1", "", 2, 6.48f, -1, 1};
//     constexpr Pour kSalt{kPots, "salt_pot1", "salt_particle", "salt_layer", 1, "baking_button"};
//     Routine salt_pot(collider1& self, GameObject& item) { return pour(self, item, kSalt); }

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

// A kind of container of one scene: how it is taken, the hint hands it hides, how
// long it pours, and where its double slides off to (in its parent's space) and
// the wait after.
struct PourKind {
    PourForm form;
    dropped_item::Dropped dropped;
    std::string_view hint_at_drop;  // hidden as the item lands ("" none)
    std::string_view hint_at_end;   // hidden as the next button wakes ("" none)
    double stream;                  // seconds the stream runs after its lead
    float away_x, away_y;
    double after_away;
};

// One ingredient.
struct Pour {
    PourKind kind;
    std::string_view pouring_double, particle, layer;
    float grow_speed;
    std::string_view next_button;
    float rest_angle = 0;          // the double turns back to this angle
    std::string_view splash = {};  // shown while the stream runs ("" none)
    // Shows a double that starts inactive (no name finds it); null: the double's
    // sprite is shown by name.
    void (*show_double)(crumb::Context&) = nullptr;
};

inline constexpr std::string_view kPouringSound = "dragging";

crumb::Routine pour(crumb::Script& trigger, crumb::GameObject& item, Pour row);

}  // namespace pour_steps
