#pragma once
// The trigger script of the batter scenes. What it does depends on its own
// object's name and on the name or tag of what entered: in "Scene3" the bowl
// "collider_Add_Ingredients" pours each ingredient it is given, and a counting
// trigger "collider_Ingredients" counts whatever it is given.

#include <string_view>
#include <vector>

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

    void start() override;
    void update() override;
    void on_trigger_enter(crumb::Collider& other) override;

    crumb::Routine Start();
    // Examines the cases, in their fixed order, for one entry into the trigger.
    crumb::Routine OnTriggerEnter2D(crumb::GameObject& item);
    void particlePlay();
    crumb::Routine particleComplete();

private:
    // One case of the trigger routine: whose trigger, and what has to enter it.
    struct Case {
        std::string_view trigger;
        enum class By { Anything, Name, Tag } by;
        std::string_view other;
        crumb::Routine (collider1::*steps)(crumb::GameObject& item);
    };
    static const std::vector<Case>& cases();
    bool applies(const Case& c, const crumb::GameObject& item) const;

    crumb::Routine counting(crumb::GameObject& item);
    crumb::Routine milk(crumb::GameObject& item);
    crumb::Routine flour_bag(crumb::GameObject& item);
    crumb::Routine butter1(crumb::GameObject& item);
    crumb::Routine butter2(crumb::GameObject& item);
    crumb::Routine sugar_pot(crumb::GameObject& item);
    crumb::Routine salt_pot(crumb::GameObject& item);
    crumb::Routine baking_powder(crumb::GameObject& item);
    crumb::Routine ginger_bag(crumb::GameObject& item);
    crumb::Routine vanilla(crumb::GameObject& item);
    crumb::Routine egg(crumb::GameObject& item);

    // Sugar and salt pour the same way; only their objects and what follows differ.
    struct Pot {
        std::string_view double_name, particle, layer, next_button;
        bool last_of_first_bar;
    };
    crumb::Routine pour_pot(crumb::GameObject& item, Pot pot);
    // Both butter pieces drop into the bowl; the second one also sends the plate away.
    crumb::Routine butter_piece(crumb::GameObject& item, bool second);

    void celebrate() { start_routine("particleComplete"); }

    // First index of this fruit's mixing layers in mixing_layers.
    int count_layers = 0;
};
