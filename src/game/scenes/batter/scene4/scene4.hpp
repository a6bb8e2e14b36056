#pragma once
// The mixing scene, "Scene4": the juice bowl slides in and is poured into the
// batter, the mixer button lowers the mixer, and the batter fades through the
// fruit's mixing pictures (the mixer's and the juice bowl's collider1 copies do
// the pouring and the mixing). The script sits on "button11" only: it is the
// scene's one button, and one copy means one opening celebration.

#include <span>
#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "platform/resources.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

class scene4 : public CookingScene<scene4> {
public:
    static constexpr const char* kClassName = "scene4";
    static constexpr auto kBurst = completion::Burst::GudTempThenStandard;
    static constexpr std::string_view kLeadsTo = "Scene4_1";
    static void describe(crumb::ScriptTable<scene4>& t);

    // What a press or release of this scene's Drag objects adds.
    static std::span<const drag_extras::Extra> drag_extras();

    // Set in the content, read by nothing in the game.
    std::vector<const crumb::Sprite*> array_fruits;
    std::vector<const crumb::Sprite*> bowl_final_layers;
    crumb::GameObject* final_layer = nullptr;

    void start() override;
    void on_pointer_down() override;

    crumb::Routine particleComplete();
    // The dough scene counts its passes from 0.
    void before_leaving();
};
