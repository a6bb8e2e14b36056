#pragma once
// The juice machine scene, "Scene3.1": three pieces of the chosen fruit go into
// the machine (collider1 and AnimationCompleted see to that), the start button
// grinds them, and the juice runs into the bowl. The same script also sits in the
// mixing scene, where it gives the juice pictures the fruit's look; which of the
// two it is in, GameManager.SceneCount says.

#include <span>
#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "platform/math.hpp"
#include "platform/resources.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

class Scene3_1 : public CookingScene<Scene3_1> {
public:
    static constexpr const char* kClassName = "Scene3_1";
    static constexpr auto kBurst = completion::Burst::GudTempThenStandard;
    static constexpr std::string_view kLeadsTo = "Scene4";
    static void describe(crumb::ScriptTable<Scene3_1>& t);

    // What a press of this scene's Drag objects adds.
    static std::span<const drag_extras::Extra> drag_extras();

    // By fruit number, as on the selection screen: the juice's colour, its picture
    // in the machine's jar and in the bowl, and the fruit's own picture.
    std::vector<crumb::Color> colrs_fruits;
    std::vector<const crumb::Sprite*> layer_filling;
    std::vector<const crumb::Sprite*> bowl_layers;
    std::vector<const crumb::Sprite*> array_fruits;

    // The copy that started last; null once that copy has gone, so a later scene
    // never reads a copy its own scene has already removed.
    static Scene3_1* instance;
    ~Scene3_1() override;

    void start() override;
    void on_pointer_down() override;
    void update() override;

    crumb::Routine machineWorking();
    crumb::Routine particleComplete();
    // The copy in the mixing scene tells by SceneCount where it is.
    void before_leaving();

    // The selected fruit's juice colour for the mixing scene's pour: from
    // `instance`; failing that (one warning), from a copy in the open scene's own
    // content, or white.
    static crumb::Color juice_colour(crumb::Context& ctx);

private:
    void show_fruit_in_machine(int fruit);
    void show_juice_in_mixing_bowls(int fruit);
    void bowl_full();
};
