#pragma once
// The bonus treats table, "TreatsTable", opened from the main menu's treats
// button: nine little activities on one table, each carried by a trigger script
// of its own objects (ColliderScript: unwrapping, eggs, the dough base, the bed
// puzzle, candles; collider2: the cream cone, the fruit spot; collider_55: the
// pens; test: the crumbs). This script is the table's own: the celebrations, the
// roller, the buttons the activities wake, and the way home. TreatsDoor is the
// menu's button that opens the table.

#include <string_view>

#include "platform/routine.hpp"
#include "platform/script.hpp"

class treats_table : public crumb::ScriptOf<treats_table> {
public:
    static constexpr const char* kClassName = "treats_table";
    static constexpr std::string_view kScene = "TreatsTable";
    static void describe(crumb::ScriptTable<treats_table>& t);

    void start() override;

    // Bound to the roller once the dough base lies under it: it rolls the base flat.
    void roll();
    // Bound to the buttons the egg basket and the cream cone wake.
    void eggs_done();
    void biscuit();
    // Bound to the home button.
    void home();
    crumb::Routine particleComplete();
};

class TreatsDoor : public crumb::ScriptOf<TreatsDoor> {
public:
    static constexpr const char* kClassName = "TreatsDoor";
    static void describe(crumb::ScriptTable<TreatsDoor>& t);
    // Bound to the menu's treats button.
    void open_treats();
};
