/*
 * Runs the main menu: start() clears what the previous scene left behind and then starts the
 * "Start" routine, which sets off the blinking, the rocking buttons, the celebration and, half a
 * second later, the menu's own banner. The way to the play button is a chain: wheelStop() halts
 * the wheel and slides the machine, the end of that slide calls PlayButton(), which shows the
 * button, and btnPlayF() leaves the scene. Several of these steps are reached by name, so the
 * names in describe() have to match the strings used here.
 */
#include "game/shell/main_scene.hpp"

#include "game/ads/banner_request.hpp"
#include "game/flow/leftover_cake.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/promo/addresses.hpp"
#include "game/toolkit/completion.hpp"
#include "game/toolkit/shared_class.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"

using namespace crumb;

void main_scene::describe(ScriptTable<main_scene>& t) {
    t.field("close_eyes", &main_scene::close_eyes);
    t.field("close_eyes2", &main_scene::close_eyes2);
    t.field("close_eyes1", &main_scene::close_eyes1);
    t.field("btnPlay", &main_scene::btnPlay);
    t.field("ads", &main_scene::ads);
    t.method("wheelStop", &main_scene::wheelStop);
    t.method("PlayButton", &main_scene::PlayButton);
    t.method("btnPlayF", &main_scene::btnPlayF);
    t.method("rateUs", &main_scene::rateUs);
    t.method("moreFun", &main_scene::moreFun);
    t.routine("Start", &main_scene::start_sequence);
    t.routine("close_eyes_anim", &main_scene::close_eyes_anim);
    t.routine("close_eyes_anim1", &main_scene::close_eyes_anim1);
    t.routine("close_eyes_anim2", &main_scene::close_eyes_anim2);
    t.routine("particleComplete", &main_scene::particleComplete);
}

void main_scene::start() {
    // A game left on the way (the back key after the colouring scene) brings its
    // cake along; the next game makes a new one.
    leftover_cake::clear(ctx());
    // The scene before may have left its banner over the menu's buttons, which take
    // presses from the first frame; the menu's own banner comes half a second later.
    ads::hide_banner(ctx());
    LoadingScene::expect(ctx());
    start_routine("Start");
}

Routine main_scene::start_sequence() {
    if (ads) ads->set_active(true);
    ctx().main_camera().aspect = 1.5f;
    start_routine("close_eyes_anim");
    start_routine("close_eyes_anim1");
    start_routine("close_eyes_anim2");
    // One set of arguments serves both buttons, so they rock alike; a button that isn't found is
    // left out without stopping the rest of the sequence.
    auto rock = TweenArgs::Hash("z", -3, "easetype", EaseType::linear, "looptype",
                                LoopType::pingPong, "speed", 100);
    if (GameObject* rate = SharedClass::find(ctx(), "rotate_to", "rateUs"))
        ctx().tweens().rotate_to(*rate, rock);
    if (GameObject* more = SharedClass::find(ctx(), "rotate_to", "moreGames"))
        ctx().tweens().rotate_to(*more, rock);
    co_await wait(0.5);
    start_routine("close_eyes_anim");
    start_routine("particleComplete");
    ads::show_banner(ctx(), BannerPosition::TopLeft);
}

// One blink per run, then the routine starts itself again by name, so "again" must be the
// registered name of the routine that called it. With 0.5 and 1.5 the closed eyes show for 0.5 s,
// are hidden for 1.5 s and come back after 2 s.
Routine main_scene::blink(GameObject* eyes, double closed, double open, const char* again) {
    auto* sprite = eyes ? eyes->get<SpriteRenderer>() : nullptr;
    // Without a sprite the run ends before the restart, so the error is reported once per start
    // and this pair of eyes stays still.
    if (!sprite) {
        ctx().content_error(again, eyes ? eyes->name() : "(empty)", "no closed-eyes sprite");
        co_return;
    }
    co_await wait(closed);
    sprite->set_enabled(false);
    co_await wait(open);
    sprite->set_enabled(true);
    start_routine(again);
}

Routine main_scene::close_eyes_anim() {
    return blink(close_eyes, 0.5, 1.5, "close_eyes_anim");
}
Routine main_scene::close_eyes_anim1() {
    return blink(close_eyes1, 0.2, 2, "close_eyes_anim1");
}
Routine main_scene::close_eyes_anim2() {
    return blink(close_eyes2, 0.2, 2, "close_eyes_anim2");
}

Routine main_scene::particleComplete() {
    return completion::two_stage(*this, {.looping = true});
}

void main_scene::wheelStop() {
    if (GameObject* wheel = SharedClass::find(ctx(), "wheelStop", "wheel"))
        ctx().tweens().pause(*wheel);
    // PlayButton is called on this object when the slide ends. If the machine isn't found there is
    // no slide, and so no call from here.
    if (GameObject* machine = SharedClass::find(ctx(), "wheelStop", "machine"))
        ctx().tweens().move_to(*machine, TweenArgs::Hash("x", -1.06, "easetype", EaseType::linear,
                                                         "speed", 1, "OnComplete", "PlayButton",
                                                         "OnCompleteTarget", &game_object()));
}

void main_scene::PlayButton() {
    SharedClass::disable_Rnderer(ctx(), "play-btn");
    // The button switched on belongs to the menu script on the object "main 1", which need not be
    // the script this runs on.
    GameObject* main = SharedClass::find(ctx(), "PlayButton", "main 1");
    auto* menu = main ? main->get<main_scene>() : nullptr;
    if (menu && menu->btnPlay) menu->btnPlay->set_active(true);
}

void main_scene::btnPlayF() {
    completion::leave(ctx(), 1, false);
    SharedClass::play_particle(ctx(), "Gud");
    SharedClass::play_sound(ctx(), "click4");
}

void main_scene::rateUs() {
    promo::open_setting(ctx(), "store.rate_us");
}
void main_scene::moreFun() {
    promo::open_setting(ctx(), "store.more_games");
}
