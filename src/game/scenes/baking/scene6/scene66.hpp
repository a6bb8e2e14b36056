#pragma once
// The baking belt scene, "Scene6" (its script is Scene66; the colouring scene
// "Scene66" is driven by scene6). Six grills, each with a cut cake piece, ride in
// along the belt one at a time; the child drags each into the oven, presses the
// start button, watches the ten-second bake (steam, blinking lights, the raw piece
// turning into its baked picture) and drags it out onto the belt, which carries it
// away and brings the next. The oven's triggers run the entry and exit
// (ColliderScript's Scene6 cases). Progress lives in GameManager: beltctr is the
// grill on its way (7 when all six are done), i_timer1 and itime1 the bake timer.

#include <string_view>

#include "platform/components.hpp"
#include "platform/routine.hpp"
#include "platform/script.hpp"

class Scene66 : public crumb::ScriptOf<Scene66> {
public:
    static constexpr const char* kClassName = "Scene66";
    static constexpr std::string_view kLeadsTo = "Scene66";
    static constexpr int kGrills = 6;
    static constexpr float kBakeSeconds = 10;
    static void describe(crumb::ScriptTable<Scene66>& t);

    // A grill and the two pictures of the piece it carries, for beltctr k = 1 to 6.
    struct Grill {
        std::string_view grill;
        std::string_view raw;
        std::string_view baked;
    };
    // Row k of the belt, or null for a k that names no grill.
    static const Grill* grill_row(int k);
    // What the oven's timer shows with that many seconds left: "00 : 10" down to "00 : 01".
    static std::string countdown_label(float seconds_left);

    crumb::GameObject* light1 = nullptr;  // switched off by the first blink, never on again
    crumb::GameObject* light2 = nullptr;
    crumb::GameObject* light3 = nullptr;
    crumb::UIText* tm1 = nullptr;  // the oven's timer label

    // The scene has loaded: the baked pictures are hidden before anything starts.
    void awake() override;
    void start() override;
    // The bake timer counts down while it runs.
    void update() override;

    // The oven's start button.
    void onbtn();
    // The "next" button: on to the colouring scene.
    void play();

    crumb::Routine onbelt();
    crumb::Routine lights();
    crumb::Routine movebg();
    crumb::Routine particleComplete();

private:
    // The timer and the belt start; the way into the scene's baking.
    void start_baking();
    void show_time(const std::string& text);
    void bake_finished();
    void set_light(crumb::GameObject* light, std::string_view field, bool on);
};
