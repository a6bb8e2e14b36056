/*
 * Enters the table's four script classes in the registry, along with the trigger cases for
 * collider2 and ColliderScript, filed under the scene's name.
 */
#include "game/scenes/baking/treats_table/register_treats_table.hpp"

#include "game/scenes/baking/treats_table/collider2_treats.hpp"
#include "game/scenes/baking/treats_table/collider_55.hpp"
#include "game/scenes/baking/treats_table/collider_script_treats.hpp"
#include "game/scenes/baking/treats_table/dot_counter.hpp"
#include "game/scenes/baking/treats_table/treats_table.hpp"

void register_treats_table(crumb::ScriptRegistry& registry) {
    registry.add<treats_table>();
    registry.add<TreatsDoor>();
    registry.add<collider_55>();
    registry.add<test>();
    // The rows are spans over static arrays, so they stay valid for the whole run.
    registry.add_rows("TreatsTable", collider2_treats::cases());
    registry.add_rows("TreatsTable", collider_script_treats::cases());
}
