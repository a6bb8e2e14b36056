#include "game/scenes/batter/scene3_1/collider1_scene3_1.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"

using namespace crumb;

namespace collider1_scene3_1 {

namespace {
constexpr const char* kHandsPiece = "Fruit_33";
}  // namespace

// The piece's sprite stays until its drop animation is shown in its place, and a
// piece the machine has no room for keeps it: only the drag and the collider go
// at once.
Routine fruit_piece(collider1& self, GameObject& item) {
    Context& c = self.ctx();
    SharedClass::disable_Rnderer(c, "indicator3");
    // The plate's hand bobs over the piece on the right; taken first, it would
    // leave the hand over an empty end of the plate.
    if (item.name() == kHandsPiece) SharedClass::disable_Rnderer(c, "indicator1");
    SharedClass::DestroyDrag(c, item);
    completion::celebrate(self);
    object_steps::set_collider(item, false);
    co_await wait(0.1);
    const int n = ++GameManager::Instance().fruit_count;
    if (n < 1 || n > 3) co_return;  // the machine takes three pieces
    object_steps::set_sprite(item, false);
    const std::string drop = "Fruit_" + std::to_string(n);
    SharedClass::enable_Rnderer(c, drop);
    SharedClass::enable_animator(c, drop);
    if (n == 3) {
        object_steps::wake_button(c, "onbutton");
        SharedClass::disable_Rnderer(c, "indicator1");
    }
}

std::span<const trigger::Case<collider1>> cases() {
    using trigger::By;
    static constexpr trigger::Case<collider1> table[] = {
        {"collider_Add_Ingredients", By::Tag, "fruits", &fruit_piece},
    };
    return table;
}

}  // namespace collider1_scene3_1
