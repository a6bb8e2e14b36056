#pragma once
// The shape cutting scene, "Scene5": six cake pieces cut from dough sheets, always
// in order. A shape's button brings the sheet and that shape's pen, which draws the
// outline (its content clip; AnimComplete relays the clip's end); the machine button
// lowers the shape's cutter, the cut shape appears, and Ok sends it off and wakes the
// next shape's button. After the sixth, "next" leads to the baking belt. The script
// sits on the six shape buttons, "machine_btn" and "Ok1"; a press does what the
// pressed object's name says.

#include <string_view>
#include <vector>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/routine.hpp"

class Scene5 : public CookingScene<Scene5> {
public:
    static constexpr const char* kClassName = "Scene5";
    static constexpr auto kBurst = completion::Burst::GudAndClick;
    static constexpr std::string_view kLeadsTo = "Scene6";
    static constexpr int kShapes = 6;
    static void describe(crumb::ScriptTable<Scene5>& t);

    // Entry i - 1 belongs to shape i; every copy of the script carries the same lists.
    std::vector<crumb::GameObject*> machines;  // the cutting machine shown for the shape
    std::vector<crumb::GameObject*> shapes;    // the cut shape
    std::vector<crumb::GameObject*> pens;      // the pen that draws the outline, "pen" i

    void start() override;
    void on_pointer_down() override;

    // Scheduled by name after each press: the short celebration of this scene.
    void clickParticle() { particlePlay(); }
    // Scheduled by name after Ok: the next shape's button wakes.
    void wakeNextShape();
    crumb::Routine m1Complete();
    crumb::Routine particleComplete();
    void before_leaving();

private:
    void shape_button(int n);
    void machine_button();
    void ok_button();
    // Entry n - 1 of one of the lists, or null after reporting it as a content error.
    crumb::GameObject* entry(const std::vector<crumb::GameObject*>& list, std::string_view field,
                             int n);
};
