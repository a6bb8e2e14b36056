#include "game/register_scripts.hpp"

#include "game/ads/ads_manager.hpp"
#include "game/ads/rewarded_buttons.hpp"
#include "game/ads/rewarded_panels.hpp"
#include "game/ads/unlocked_action.hpp"
#include "game/ads/vantor_ads.hpp"
#include "game/promo/promotions.hpp"
#include "game/shell/cake_gallery.hpp"
#include "game/scenes/baking/baking_ways.hpp"
#include "game/scenes/baking/collider2.hpp"
#include "game/scenes/baking/collider_55.hpp"
#include "game/scenes/baking/collider_script.hpp"
#include "game/scenes/baking/dot_counter.hpp"
#include "game/scenes/baking/icing_cone.hpp"
#include "game/scenes/baking/scene5_1.hpp"
#include "game/scenes/baking/scene5_2.hpp"
#include "game/scenes/baking/scene6.hpp"
#include "game/scenes/baking/scene66.hpp"
#include "game/scenes/baking/treats_table.hpp"
#include "game/scenes/batter/anim_complete.hpp"
#include "game/scenes/batter/animation_completed.hpp"
#include "game/scenes/batter/collider1.hpp"
#include "game/scenes/batter/scene3.hpp"
#include "game/scenes/batter/scene3_1.hpp"
#include "game/scenes/batter/scene4.hpp"
#include "game/scenes/batter/scene4_1.hpp"
#include "game/scenes/batter/scene4_2.hpp"
#include "game/scenes/batter/scene5.hpp"
#include "game/scenes/serving/eat_script.hpp"
#include "game/scenes/serving/scene10.hpp"
#include "game/scenes/serving/scene7.hpp"
#include "game/scenes/serving/scene8.hpp"
#include "game/shell/loading_scene.hpp"
#include "game/shell/main_scene.hpp"
#include "game/shell/overlays.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/selection_main.hpp"
#include "game/toolkit/content_motion.hpp"
#include "game/toolkit/drag.hpp"
#include "game/toolkit/drag_extras.hpp"
#include "game/toolkit/fruit_tint.hpp"
#include "game/toolkit/sound_cue.hpp"

void register_game_scripts(crumb::ScriptRegistry& registry) {
    registry.add<LoadingScene>();
    registry.add<main_scene>();
    registry.add<CakeGallery>();
    registry.add<Selection_main>();
    registry.add<Scene2>();
    registry.add<scene3>();
    registry.add<collider1>();
    registry.add<Scene3_1>();
    registry.add<scene4>();
    registry.add<scene4_1>();
    registry.add<scene4_2>();
    registry.add<AnimationCompleted>();
    registry.add<Scene5>();
    registry.add<AnimComplete>();
    registry.add<FruitTint>();
    registry.add<SoundCue>();
    registry.add<ExitPopUp>();
    registry.add<BackButton>();
    registry.add<BgSoundScript>();
    registry.add<Drag>();
    registry.add<drag_fruits>();
    registry.add<Rotat>();
    registry.add<stopRotate>();
    registry.add<CrossPromotions>();
    registry.add<GamesLink>();
    registry.add<PrivacyPolicy>();
    registry.add<SpinForever>();
    registry.add<VantorAds>();
    registry.add<AdsManager>();
    registry.add<Vantor_Canvas>();
    registry.add<Vantor_Rewarded_Canvas>();
    registry.add<RewardedButton>();
    registry.add<RewardedButtonSprite>();
    registry.add<Vantor_Rewaded_vieo_kelv_final>();
    registry.add<UnlockedAction>();
    registry.add<ParentalGate>();
    registry.add<Scene66>();
    registry.add<ColliderScript>();
    registry.add<scene6>();
    registry.add<m_script1>();
    registry.add<m_script2>();
    registry.add<m_script3>();
    registry.add<m_script4>();
    registry.add<m_script5>();
    registry.add<m_script6>();
    registry.add<m_script7>();
    registry.add<Mask_Script>();
    registry.add<mask_script2>();
    registry.add<mask_script3>();
    registry.add<mask_script4>();
    registry.add<scene7>();
    registry.add<scene8>();
    registry.add<scene10>();
    registry.add<EatScript>();
    registry.add<BakingWays>();
    registry.add<scene5_1>();
    registry.add<scene5_2>();
    registry.add<collider2>();
    registry.add<collider_55>();
    registry.add<test>();
    registry.add<treats_table>();
    registry.add<TreatsDoor>();

    // Each scene's own additions to a press or release of its Drag objects.
    drag_extras::add("Scene3", scene3::drag_extras());
    drag_extras::add("Scene66", scene6::drag_extras());
    drag_extras::add("Scene3.1", Scene3_1::drag_extras());
    drag_extras::add("Scene4", scene4::drag_extras());
    drag_extras::add("Scene5_1", scene5_1::drag_extras());
}
