#pragma once
// Counters and flags that travel from one scene to the next. One instance for the
// whole run, made on first use; each scene resets the fields it counts with.

#include "platform/math.hpp"

class GameManager {
public:
    static GameManager& Instance();

    crumb::Vec3 is_old_position;
    int shapeCount = 0;
    int thingsCount = 0;
    int mixing1 = 0;
    bool baked1 = false;
    bool baked2 = false;
    int creamCount = 0;
    int count_bowls = 0;
    int ovenCount = 0;
    int takeOut_baked = 0;
    int eggs_count = 0;
    int fruit_count = 0;
    int Choclate_count = 0;
    int baking_count = 0;
    int selected_fruit = 0;
    int dotsCount_1 = 0;
    bool ok_btn = false;
    bool cone_out = false;
    bool ok_btn2 = false;
    bool cone_out2 = false;
    bool ok_btn3 = false;
    bool cone_out3 = false;
    bool ok_btn4 = false;
    bool cone_out4 = false;
    bool ok_btn5 = false;
    bool cone_out5 = false;
    bool ok_btn6 = false;
    bool cone_out6 = false;
    bool ok_btn7 = false;
    bool cone_out7 = false;
    bool filling1 = false;
    float i_timer1 = 0;
    bool itime1 = false;
    int gridctr = 0;
    int beltctr = 0;
    int eggctr = 0;
    int dotsCount = 0;
    int SceneCount = 0;

    // Tests and tools start a fresh run with this; the game itself never does.
    static void reset_for_new_run();

private:
    static GameManager* instance;
};
