/*
 * Asks the Vidnet network each frame whether a rewarded video is ready, shows one on a press and
 * lifts the lock once the result is Finished. Each component runs from start() through update()
 * and a press to HandleShowResult(), then removes itself while its object stays. The two sprite
 * locks also write the unlock to the store, so in a later run their start() goes straight to
 * unlock(). m_unlocked turns away steps that still arrive afterwards.
 */
#include "game/ads/rewarded_buttons.hpp"

#include "game/shell/main_scene.hpp"
#include "platform/context.hpp"

using namespace crumb;

namespace {

constexpr Color kLockedTint{60.0f / 255, 50.0f / 255, 50.0f / 255, 1};

// The object's name is the storage key, so two objects of one name share an unlock and a renamed
// object loses its own. Only the exact value 1 counts.
bool stored_unlock(Script& s) {
    return s.ctx().store().get_int(s.game_object().name()) == 1;
}

// Gone at once: the engine removes it at the end of the frame, but no further step
// of it may run before then.
void remove_now(Script& s) {
    s.stop_all_routines();
    s.set_enabled(false);
    s.ctx().destroy(s);
}

void forget_badge(Context& ctx, GameObject*& badge) {
    if (badge) ctx.destroy(*badge);
    badge = nullptr;
}

}  // namespace

void rewarded::log_result(Context& ctx, ShowResult result) {
    static constexpr std::string_view failed =
        "---------------------------------Video failed to "
        "show-------------------------------------";
    static constexpr std::string_view skipped =
        "------------------------Video was skipped - Do NOT reward the "
        "player-------------------------------";
    static constexpr std::string_view finished =
        "-----------------------------Video completed - Offer a reward to the "
        "player-----------------------";
    // A value outside these cases, possible through the int overloads of HandleShowResult, logs
    // nothing.
    switch (result) {
        case ShowResult::Failed:
            ctx.log().error(failed);
            return;
        case ShowResult::Skipped:
            ctx.log().warning(skipped);
            return;
        case ShowResult::Finished:
            ctx.log().info(finished);
            return;
    }
}

// --- RewardedButton ----------------------------------------------------------------------

void RewardedButton::describe(ScriptTable<RewardedButton>& t) {
    t.field("placementId", &RewardedButton::placementId);
    t.method("ShowAd", &RewardedButton::ShowAd);
    // HandleShowResult is overloaded, so the cast has to pick the int version.
    t.method("HandleShowResult",
             static_cast<void (RewardedButton::*)(int)>(&RewardedButton::HandleShowResult));
}

void RewardedButton::start() {
    myButton = game_object().get<UIButton>();
    if (myButton) m_listener.attach(*myButton, [this] { ShowAd(); });
}

void RewardedButton::update() {
    if (m_unlocked || !myButton) return;
    myButton->interactable = ctx().ads().vidnet().is_ready(placementId);
}

void RewardedButton::ShowAd() {
    // The callback goes under this button's own id, not through KeptReward as in the sprite locks:
    // there is no stored unlock that would have to outlive the button.
    ctx().ads().vidnet().show(placementId, id(), [this](ShowResult r) { HandleShowResult(r); });
}

void RewardedButton::HandleShowResult(ShowResult result) {
    rewarded::log_result(ctx(), result);
    if (result != ShowResult::Finished || m_unlocked) return;
    // The flag goes up first, so update() can't switch the button off again. The last step turns
    // it on, since update() may have left it off while no further video was ready.
    m_unlocked = true;
    m_listener.remove();
    remove_now(*this);
    if (myButton) myButton->interactable = true;
}

// --- RewardedButtonSprite ------------------------------------------------------------------

void RewardedButtonSprite::describe(ScriptTable<RewardedButtonSprite>& t) {
    t.field("videoIcon", &RewardedButtonSprite::videoIcon);
    t.field("placementId", &RewardedButtonSprite::placementId);
    t.method("HandleShowResult", static_cast<void (RewardedButtonSprite::*)(int)>(
                                     &RewardedButtonSprite::HandleShowResult));
}

void RewardedButtonSprite::start() {
    objectRenderer = game_object().get<SpriteRenderer>();
    myBoxCollider = game_object().get<BoxCollider>();
    if (stored_unlock(*this)) unlock();
}

void RewardedButtonSprite::update() {
    if (m_unlocked || !myBoxCollider) return;
    // Collider and tint move together: with no video ready the collider is off and the sprite dark
    // (60/255, about 0.24 red), with one ready it is white again.
    myBoxCollider->set_enabled(ctx().ads().vidnet().is_ready(placementId));
    if (objectRenderer)
        objectRenderer->color = myBoxCollider->enabled() ? Color::white() : kLockedTint;
}

void RewardedButtonSprite::on_pointer_down() {
    if (m_unlocked) return;
    ctx().log().info("Clicked");
    // The check asks about the network's default placement; the show names its own.
    VidnetNetwork& vidnet = ctx().ads().vidnet();
    // KeptReward calls the lambda only while this item still exists. Otherwise it stores a
    // finished video's unlock itself and, because of the true, logs the line HandleShowResult
    // would have logged.
    if (vidnet.is_ready())
        vidnet.show(placementId, 0,
                    m_reward.callback(
                        *this, [this](ShowResult r) { HandleShowResult(r); }, true));
}

void RewardedButtonSprite::HandleShowResult(ShowResult result) {
    rewarded::log_result(ctx(), result);
    if (result != ShowResult::Finished || m_unlocked) return;
    ctx().store().set_int(game_object().name(), 1);
    unlock();
}

// Runs after a finished video and also from start() on a stored unlock. It undoes whatever the
// lock may have left behind: the dark tint, the badge and a collider switched off.
void RewardedButtonSprite::unlock() {
    m_unlocked = true;
    remove_now(*this);
    if (objectRenderer) objectRenderer->color = Color::white();
    forget_badge(ctx(), videoIcon);
    if (myBoxCollider) myBoxCollider->set_enabled(true);
    if (auto* menu = game_object().get<main_scene>()) menu->set_enabled(true);
}

// --- Vantor_Rewaded_vieo_kelv_final ----------------------------------------------------------

void Vantor_Rewaded_vieo_kelv_final::describe(ScriptTable<Vantor_Rewaded_vieo_kelv_final>& t) {
    t.field("lockIcon", &Vantor_Rewaded_vieo_kelv_final::lockIcon);
    t.field("RewardedPopUp", &Vantor_Rewaded_vieo_kelv_final::RewardedPopUp);
    t.field("videoIcon", &Vantor_Rewaded_vieo_kelv_final::videoIcon);
    t.field("placementId", &Vantor_Rewaded_vieo_kelv_final::placementId);
    t.method("HandleShowResult", static_cast<void (Vantor_Rewaded_vieo_kelv_final::*)(int)>(
                                     &Vantor_Rewaded_vieo_kelv_final::HandleShowResult));
}

void Vantor_Rewaded_vieo_kelv_final::start() {
    objectRenderer = game_object().get<SpriteRenderer>();
    myBoxCollider = game_object().get<BoxCollider>();
    // Kept before update() first puts lockIcon in its place, and before unlock() below destroys
    // the badge.
    if (auto* badge = videoIcon ? videoIcon->get<SpriteRenderer>() : nullptr)
        videoIconSprite = badge->sprite;
    if (stored_unlock(*this)) unlock();
}

void Vantor_Rewaded_vieo_kelv_final::update() {
    if (m_unlocked || !myBoxCollider) return;
    // on_pointer_down() reads this flag instead of asking the network again. The collider is left
    // alone here, unlike in RewardedButtonSprite, so a press without a video can still open the
    // pop-up.
    adAvailable = ctx().ads().vidnet().is_ready(placementId);
    if (auto* badge = videoIcon ? videoIcon->get<SpriteRenderer>() : nullptr)
        badge->sprite = adAvailable ? videoIconSprite : lockIcon;
}

void Vantor_Rewaded_vieo_kelv_final::on_pointer_down() {
    if (m_unlocked) return;
    ctx().log().info("Clicked");
    if (adAvailable) {
        ctx().ads().vidnet().show(placementId, 0,
                                  m_reward.callback(
                                      *this, [this](ShowResult r) { HandleShowResult(r); }, true));
        return;
    }
    Animator* pop = RewardedPopUp ? RewardedPopUp->get<Animator>() : nullptr;
    if (!pop) {
        // An empty RewardedPopUp and a pop-up without an Animator both end here; the message tells
        // them apart by "(empty)" or the object's name.
        ctx().content_error("RewardedPop", RewardedPopUp ? RewardedPopUp->name() : "(empty)",
                            "no animator for the pop-up");
        return;
    }
    pop->set_enabled(true);
    pop->rebind();
    pop->play("RewardedPop");
}

void Vantor_Rewaded_vieo_kelv_final::HandleShowResult(ShowResult result) {
    rewarded::log_result(ctx(), result);
    if (result != ShowResult::Finished || m_unlocked) return;
    ctx().store().set_int(game_object().name(), 1);
    unlock();
}

void Vantor_Rewaded_vieo_kelv_final::unlock() {
    m_unlocked = true;
    remove_now(*this);
    if (objectRenderer) objectRenderer->color = Color::white();
    forget_badge(ctx(), videoIcon);
    if (myBoxCollider) myBoxCollider->set_enabled(true);
}
