#pragma once
// The choice of ways to bake, offered as the baking belt scene "Scene6" opens: a
// little board of three buttons, the belt (stay here), the oven with two trays
// ("Scene5_1") and the cake pots ("Scene5_2"). Each way ends in the colouring
// scene. The board goes away by itself once the child bakes on the belt without
// choosing. "baking ways" in Scene6 carries the script and makes the board from
// its template; the board's buttons carry it too, and a press does what the
// pressed button's name says.

#include <string_view>

#include "platform/script.hpp"

class BakingWays : public crumb::ScriptOf<BakingWays> {
public:
    static constexpr const char* kClassName = "BakingWays";
    static constexpr std::string_view kController = "baking ways";
    static constexpr std::string_view kTemplate = "baking_ways";
    static void describe(crumb::ScriptTable<BakingWays>& t);

    void start() override;
    void update() override;
    void on_pointer_down() override;

    // What every way into the two oven scenes starts from: their visits counted
    // from the first again, so either can be played once more in the same run.
    static void reset_oven_rounds();

private:
    void choose_belt();
    void choose_oven();
    void choose_pots();
    void put_board_away();

    bool board_shown = false;
};
