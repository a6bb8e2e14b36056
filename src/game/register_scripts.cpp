/*
 * Fills the script registry with the game's classes: first the screens, ads and helpers that
 * belong to no single scene, then the scenes through a register function of their own. Those
 * functions can add more than classes: register_scene5_1(), for one, also adds rows to the table
 * of the shared collider1. The order of the calls therefore matters in the second half.
 */
#include "game/register_scripts.hpp"

#include "game/ads/ads_manager.hpp"
#include "game/ads/rewarded_buttons.hpp"
#include "game/ads/rewarded_panels.hpp"
#include "game/ads/unlocked_action.hpp"
#include "game/ads/vantor_ads.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/promo/promotions.hpp"
#include "game/scenes/baking/scene5_1/register_scene5_1.hpp"
#include "game/scenes/baking/scene5_2/register_scene5_2.hpp"
#include "game/scenes/baking/scene6/register_scene6.hpp"
#include "game/scenes/baking/scene66/register_scene66.hpp"
#include "game/scenes/baking/treats_table/register_treats_table.hpp"
#include "game/scenes/batter/animation_completed.hpp"
#include "game/scenes/batter/scene3/register_scene3.hpp"
#include "game/scenes/batter/scene3_1/register_scene3_1.hpp"
#include "game/scenes/batter/scene4/register_scene4.hpp"
#include "game/scenes/batter/scene4_1/register_scene4_1.hpp"
#include "game/scenes/batter/scene5/register_scene5.hpp"
#include "game/scenes/serving/scene10/register_scene10.hpp"
#include "game/scenes/serving/scene7/register_scene7.hpp"
#include "game/scenes/serving/scene8/register_scene8.hpp"
#include "game/scenes/triggers/collider1.hpp"
#include "game/scenes/triggers/collider2.hpp"
#include "game/scenes/triggers/collider_script.hpp"
#include "game/shell/cake_gallery.hpp"
#include "game/shell/main_scene.hpp"
#include "game/shell/overlays.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/selection_main.hpp"
#include "game/toolkit/content_motion.hpp"
#include "game/toolkit/drag.hpp"
#include "game/toolkit/fruit_tint.hpp"
#include "game/toolkit/sound_cue.hpp"

void register_game_scripts(crumb::ScriptRegistry& registry) {
    // The screens around the scenes.
    registry.add<LoadingScene>();
    registry.add<main_scene>();
    registry.add<CakeGallery>();
    registry.add<Selection_main>();
    registry.add<Scene2>();
    registry.add<ExitPopUp>();
    registry.add<BackButton>();
    registry.add<BgSoundScript>();
    registry.add<ParentalGate>();
    // Ads and promotions.
    registry.add<VantorAds>();
    // VantorAds looks for an AdsManager on its own object and reports a content error without one,
    // so the ad object needs both classes.
    registry.add<AdsManager>();
    registry.add<Vantor_Canvas>();
    registry.add<Vantor_Rewarded_Canvas>();
    registry.add<RewardedButton>();
    registry.add<RewardedButtonSprite>();
    registry.add<Vantor_Rewaded_vieo_kelv_final>();
    registry.add<UnlockedAction>();
    registry.add<CrossPromotions>();
    registry.add<GamesLink>();
    registry.add<PrivacyPolicy>();
    // What several scenes use.
    registry.add<Drag>();
    registry.add<drag_fruits>();
    registry.add<Rotat>();
    registry.add<stopRotate>();
    registry.add<SpinForever>();
    registry.add<FruitTint>();
    registry.add<SoundCue>();
    registry.add<AnimationCompleted>();
    // The shared trigger class is added once, here. A scene with cases for it adds rows and not
    // the class again, as register_scene5_1() does.
    registry.add<collider1>();
    registry.add<collider2>();
    registry.add<ColliderScript>();

    // The scenes, in the game's order: the trigger case tables take the scenes'
    // rows in this order.
    register_scene3(registry);
    register_scene3_1(registry);
    register_scene4(registry);
    register_scene4_1(registry);
    register_scene5(registry);
    // Scene5_1 has no number in scene_table, which goes from Scene5 straight to Scene6; it is
    // loaded by name. Its place here still follows the game's order, and a new scene's call
    // belongs at its own place too, not simply at the end.
    register_scene5_1(registry);
    register_scene5_2(registry);
    register_scene6(registry);
    register_scene66(registry);
    register_scene7(registry);
    register_scene8(registry);
    register_scene10(registry);
    // Stands after the numbered scenes, so any rows added here come behind theirs.
    register_treats_table(registry);
}
