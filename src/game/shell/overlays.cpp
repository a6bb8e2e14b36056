/*
 * Holds three independent scripts that need no scene logic around them. ExitPopUp swaps the menu
 * buttons for a pop-up and back, with the pop-up's own active state as the only record of which is
 * showing. BackButton turns the back key into a scene load, and BgSoundScript keeps a single music
 * object alive.
 */
#include "game/shell/overlays.hpp"

#include "game/promo/addresses.hpp"
#include "platform/context.hpp"

using namespace crumb;

void ExitPopUp::describe(ScriptTable<ExitPopUp>& t) {
    t.field("arrayOfColors", &ExitPopUp::arrayOfColors);
    t.field("ExitPopBg", &ExitPopUp::ExitPopBg);
    t.field("playOfMainPage", &ExitPopUp::playOfMainPage);
    t.field("rateOfMainPage", &ExitPopUp::rateOfMainPage);
    t.field("moreFunOfMainPage", &ExitPopUp::moreFunOfMainPage);
    t.field("buttonAudioSource", &ExitPopUp::buttonAudioSource);
    t.field("buttonClickSound", &ExitPopUp::buttonClickSound);
    t.field("RateUs_Android", &ExitPopUp::RateUs_Android);
    t.field("MoreFun_Android", &ExitPopUp::MoreFun_Android);
    t.method("YesButton", &ExitPopUp::YesButton);
    t.method("NoButton", &ExitPopUp::NoButton);
    t.method("rateButton", &ExitPopUp::rateButton);
    t.method("moreFunButton", &ExitPopUp::moreFunButton);
}

// Null both when no pop-up is set and when it has no image, so callers test the result before
// colouring.
UIImage* ExitPopUp::background() const {
    return ExitPopBg ? ExitPopBg->get<UIImage>() : nullptr;
}

void ExitPopUp::start() {
    if (ExitPopBg) ExitPopBg->set_active(false);
}

void ExitPopUp::update() {
    // The key is read as held, not as newly pressed, so the active check is what makes one press
    // count once: while the pop-up shows, later frames stop here and do not pick another colour.
    if (!ctx().back_key_held() || !ExitPopBg || ExitPopBg->active_self()) return;
    // An empty colour list would have no entry to pick; the pop-up keeps its colour.
    if (UIImage* bg = background(); bg && !arrayOfColors.empty())
        bg->color = arrayOfColors[static_cast<std::size_t>(
            ctx().random_range(0, static_cast<int>(arrayOfColors.size())))];
    ctx().log().info("Exit Button Pressed");
    ExitPopBg->set_active(true);
    show_menu_buttons(false);
}

void ExitPopUp::show_menu_buttons(bool on) {
    // Menu buttons the scene left unset are skipped.
    for (GameObject* o : {playOfMainPage, rateOfMainPage, moreFunOfMainPage})
        if (o) o->set_active(on);
}

void ExitPopUp::click() {
    if (buttonAudioSource) buttonAudioSource->play_one_shot(buttonClickSound);
}

void ExitPopUp::YesButton() {
    click();
    ctx().quit();
}

void ExitPopUp::NoButton() {
    click();
    // Undoes the random tint, so an opening with an empty colour list shows white after this.
    if (UIImage* bg = background()) bg->color = Color::white();
    if (ExitPopBg) ExitPopBg->set_active(false);
    show_menu_buttons(true);
}

void ExitPopUp::rateButton() {
    click();
    // The field is the name of a setting, by default "store.rate_us", which is passed on as it
    // stands.
    promo::open_setting(ctx(), RateUs_Android);
}

void ExitPopUp::moreFunButton() {
    click();
    promo::open_setting(ctx(), MoreFun_Android);
}

void BackButton::update() {
    if (ctx().back_key_held()) ctx().load_scene_async(goToScene);
}

void BgSoundScript::start() {
    // One copy of the music lives across scenes. The menu's copy, made again at every
    // visit, would otherwise play over the first and pile up for as long as the game runs.
    Script* first = ctx().find_script(klass());
    // On the first visit the search can return this very script, which must then stay.
    if (first && first != this) {
        ctx().destroy(game_object());
        // Without this return the copy just given up would also be marked to outlive the scene.
        return;
    }
    ctx().dont_destroy_on_load(game_object());
}
