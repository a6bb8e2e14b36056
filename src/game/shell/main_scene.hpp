#pragma once
// The main menu: blinking eyes, rocking buttons, a celebration every five seconds,
// and the play button once the wheel stops.

#include "platform/script.hpp"

class main_scene : public crumb::ScriptOf<main_scene> {
public:
    static constexpr const char* kClassName = "main_scene";
    static void describe(crumb::ScriptTable<main_scene>& t);

    crumb::GameObject* close_eyes = nullptr;
    crumb::GameObject* close_eyes2 = nullptr;
    crumb::GameObject* close_eyes1 = nullptr;
    crumb::GameObject* btnPlay = nullptr;
    crumb::GameObject* ads = nullptr;

    void start() override;
    void wheelStop();
    void PlayButton();
    void btnPlayF();
    void rateUs();
    void moreFun();

    crumb::Routine start_sequence();
    crumb::Routine close_eyes_anim();
    crumb::Routine close_eyes_anim1();
    crumb::Routine close_eyes_anim2();
    crumb::Routine particleComplete();

private:
    crumb::Routine blink(crumb::GameObject* eyes, double closed, double open, const char* again);
};
