#pragma once
// Items locked behind a rewarded Vidnet video. The player presses the locked item,
// watches a video, and on a finished one the lock component removes itself and the
// item behaves as an ordinary one. RewardedButtonSprite and
// Vantor_Rewaded_vieo_kelv_final store the unlock (int 1 under the object's name);
// RewardedButton unlocks for the current run only.

#include <string>

#include "game/ads/click_listener.hpp"
#include "game/ads/kept_reward.hpp"
#include "platform/ads.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

namespace rewarded {
// The result line every rewarded button logs.
void log_result(crumb::Context& ctx, crumb::ShowResult result);
}  // namespace rewarded

class RewardedButton : public crumb::ScriptOf<RewardedButton> {
public:
    static constexpr const char* kClassName = "RewardedButton";
    static void describe(crumb::ScriptTable<RewardedButton>& t);

    crumb::UIButton* myButton = nullptr;
    std::string placementId = "rewardedVideo";

    void start() override;
    void update() override;
    void ShowAd();
    void HandleShowResult(crumb::ShowResult result);
    void HandleShowResult(int result) { HandleShowResult(static_cast<crumb::ShowResult>(result)); }

    bool is_locked() const { return !m_unlocked; }

private:
    ClickListener m_listener;
    bool m_unlocked = false;
};

class RewardedButtonSprite : public crumb::ScriptOf<RewardedButtonSprite> {
public:
    static constexpr const char* kClassName = "RewardedButtonSprite";
    static void describe(crumb::ScriptTable<RewardedButtonSprite>& t);

    crumb::SpriteRenderer* objectRenderer = nullptr;
    crumb::BoxCollider* myBoxCollider = nullptr;
    crumb::GameObject* videoIcon = nullptr;
    std::string placementId = "rewardedVideo";

    void start() override;
    void update() override;
    void on_pointer_down() override;
    void HandleShowResult(crumb::ShowResult result);
    void HandleShowResult(int result) { HandleShowResult(static_cast<crumb::ShowResult>(result)); }

    bool is_locked() const { return !m_unlocked; }

private:
    void unlock();
    bool m_unlocked = false;
    KeptReward m_reward;
};

class Vantor_Rewaded_vieo_kelv_final : public crumb::ScriptOf<Vantor_Rewaded_vieo_kelv_final> {
public:
    static constexpr const char* kClassName = "Vantor_Rewaded_vieo_kelv_final";
    static void describe(crumb::ScriptTable<Vantor_Rewaded_vieo_kelv_final>& t);

    crumb::SpriteRenderer* objectRenderer = nullptr;
    crumb::BoxCollider* myBoxCollider = nullptr;
    const crumb::Sprite* lockIcon = nullptr;
    crumb::GameObject* RewardedPopUp = nullptr;
    crumb::GameObject* videoIcon = nullptr;
    const crumb::Sprite* videoIconSprite = nullptr;
    std::string placementId = "rewardedVideo";
    bool adAvailable = false;

    void start() override;
    void update() override;
    void on_pointer_down() override;
    void HandleShowResult(crumb::ShowResult result);
    void HandleShowResult(int result) { HandleShowResult(static_cast<crumb::ShowResult>(result)); }

    bool is_locked() const { return !m_unlocked; }

private:
    void unlock();
    bool m_unlocked = false;
    KeptReward m_reward;
};
