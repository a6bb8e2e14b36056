#pragma once
// The dough sheet scene, "Scene4_1": the child turns the machine's handle, the
// dough drops in and the rolling pin "Tool1" slides over it; holding the pin rolls
// the dough (the pin's and the dough's clips play only while it is held). The
// dough's relay (AnimationCompleted) finishes the sheet and reopens the scene for
// the next one; from the second sheet on "next" leads to the shapes. The script
// sits on "handle" and "Tool1"; a press does what the pressed object's name says.

#include <string_view>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/routine.hpp"

class scene4_1 : public CookingScene<scene4_1> {
public:
    static constexpr const char* kClassName = "scene4_1";
    static constexpr auto kBurst = completion::Burst::Standard;
    static constexpr std::string_view kLeadsTo = "Scene5";
    static void describe(crumb::ScriptTable<scene4_1>& t);

    void start() override;
    void on_pointer_down() override;
    void on_pointer_up() override;

    // Completion target of the pin's slide-in; nothing more to do by then.
    void f1() {}
    crumb::Routine particleComplete();
    void after_leaving();

private:
    // What a press and a release do, by the name of the pressed object.
    struct Handler {
        std::string_view object;
        void (scene4_1::*press)();
        void (scene4_1::*release)();  // null: a release does nothing
    };
    static const Handler* handler_for(std::string_view object);

    crumb::Routine start_steps();
    void turn_handle();
    void hold_tool();
    void release_tool();
};
