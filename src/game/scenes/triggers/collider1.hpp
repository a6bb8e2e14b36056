#pragma once
// The trigger script of the batter scenes and the oven. What it does depends on
// its own object's name and on the name or tag of what entered, through one
// ordered case table: each scene keeps its rows and their steps in its own folder
// (scene3/collider1_scene3.cpp for "Scene3": the bowl "collider_Add_Ingredients"
// pours each ingredient it is given, the counting trigger "collider_Ingredients"
// counts whatever it is given) and adds them in its register function; the scenes
// register in the game's order, which is the table's.

#include <span>
#include <vector>

#include "game/toolkit/trigger_cases.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

class collider1 : public crumb::ScriptOf<collider1> {
public:
    static constexpr const char* kClassName = "collider1";
    static void describe(crumb::ScriptTable<collider1>& t);

    // The flour's pouring double; starts inactive and is switched on when it pours.
    crumb::GameObject* flour = nullptr;
    // The mixing fade's last layer and three mixing layers per fruit (item k at
    // 3k, 3k+1, 3k+2), for the mixing scene.
    crumb::GameObject* final_layer = nullptr;
    std::vector<crumb::GameObject*> mixing_layers;
    // First index of this fruit's mixing layers in mixing_layers, set at start.
    int count_layers = 0;

    void start() override;
    void update() override;
    void on_trigger_enter(crumb::Collider& other) override;

    crumb::Routine Start();
    // Examines the cases, in their fixed order, for one entry into the trigger.
    crumb::Routine OnTriggerEnter2D(crumb::GameObject& item);
    void particlePlay();
    crumb::Routine particleComplete();

    // The mixing scene's fades (scene4/collider1_scene4.cpp), one step a second on one
    // picture each; a fade-in that is done hands over to the next of the fruit's
    // mixing pictures, the last one to mixingComplete.
    crumb::Routine alpha_full2(crumb::GameObject& layer);
    crumb::Routine alpha_full3(crumb::GameObject& layer);
    crumb::Routine alpha_full4(crumb::GameObject& layer);
    crumb::Routine alpha_full5(crumb::GameObject& layer);
    crumb::Routine alpha_zero(crumb::GameObject& layer);
    // Scheduled by name once the finished batter is opaque.
    void mixingComplete();
    // The oven scene's tray moves end here (scene5_1/collider1_scene5_1.cpp): the door can
    // be closed, the second tray taken out, "Next_pots" or "next" slides in.
    void baking1();
    void baking11();
    void baking22();
    void GoingNextAterFinalBaked();

    using Case = trigger::Case<collider1>;

private:
    // Objects whose contact is being handled: a piece pulled out and pushed back
    // while its case runs is the same contact, not a second piece.
    std::vector<crumb::ObjectId> m_handling;
};
