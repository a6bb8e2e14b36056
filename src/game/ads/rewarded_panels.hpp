#pragma once
// Rewarded-video panels: components on an on-screen button that offer a rewarded
// video from whichever network has one ready and keep the button usable only while
// one is. Vantor_Canvas unlocks its item for good after a Vidnet video watched to
// the end; Vantor_Rewarded_Canvas only dims its button and grants nothing itself.
// Both talk to the networks' rewarded-video services directly.

#include <memory>
#include <string>

#include "game/ads/click_listener.hpp"
#include "game/ads/kept_reward.hpp"
#include "platform/ads.hpp"
#include "platform/components.hpp"
#include "platform/script.hpp"

// What the twins share; Self is the panel class.
template <class Self>
class RewardedPanel : public crumb::ScriptOf<Self> {
public:
    crumb::AdmobRewardedVideo* rewardBasedVideo = nullptr;
    bool admob_reward = false;
    std::string placementId = "rewardedVideo";
    std::shared_ptr<crumb::FbRewardedVideo> rewardedVideoAd;
    bool isLoaded = false;
    bool is_initialzed = false;

    void Initialize_Things();
    void RequestRewardBasedVideo();
    void Load_FB_RewardedVideo();
    void Show_FB_RewardedVideo();
    bool is_Video_Loaded() const;
    void Show_Mediation_Rewarded_Ad();
    crumb::Routine WaitForAd();
    virtual void AdFinished(crumb::ShowResult result) = 0;
    void AdFinished(int result) { AdFinished(static_cast<crumb::ShowResult>(result)); }

    void HandleRewardBasedVideoLoaded(const crumb::AdNotice& n);
    void HandleRewardBasedVideoFailedToLoad(const crumb::AdNotice& n);
    void HandleRewardBasedVideoOpened(const crumb::AdNotice& n);
    void HandleRewardBasedVideoStarted(const crumb::AdNotice& n);
    void HandleRewardBasedVideoClosed(const crumb::AdNotice& n);
    void HandleRewardBasedVideoRewarded(const crumb::AdNotice& n);
    void HandleRewardBasedVideoLeftApplication(const crumb::AdNotice& n);

protected:
    static void describe_panel(crumb::ScriptTable<Self>& t);
    // After a press has offered a video, whichever network it came from.
    virtual void after_show() {}
    // An Admob or FB video this panel showed has been watched to the end.
    virtual void rewarded_elsewhere() {}
    // A panel that stores its unlock keeps a finished Vidnet video's reward even
    // if it is gone when the video ends.
    virtual KeptReward* kept_reward() { return nullptr; }
    // The admob_reward step of every frame.
    void rerequest_after_reward();
    // Detaches from the shared service and releases the FB video, at once.
    void leave_networks();
    bool reachable() const;

private:
    bool m_showing_admob = false;  // the shared service's video on screen is this panel's
};

class Vantor_Canvas : public RewardedPanel<Vantor_Canvas> {
public:
    static constexpr const char* kClassName = "Vantor_Canvas";
    static void describe(crumb::ScriptTable<Vantor_Canvas>& t);

    crumb::UIButton* myButton = nullptr;
    crumb::GameObject* videoIcon = nullptr;
    const crumb::Sprite* videoIconSprite = nullptr;
    const crumb::Sprite* lockIcon = nullptr;

    void start() override;
    void update() override;
    using RewardedPanel::AdFinished;
    void AdFinished(crumb::ShowResult result) override;

    bool is_locked() const { return !m_unlocked; }

protected:
    void after_show() override;
    void rewarded_elsewhere() override { AdFinished(crumb::ShowResult::Finished); }
    KeptReward* kept_reward() override { return &m_reward; }

private:
    void unlock();
    crumb::UIImage* badge() const;
    ClickListener m_listener;
    bool m_unlocked = false;
    KeptReward m_reward;
};

class Vantor_Rewarded_Canvas : public RewardedPanel<Vantor_Rewarded_Canvas> {
public:
    static constexpr const char* kClassName = "Vantor_Rewarded_Canvas";
    static void describe(crumb::ScriptTable<Vantor_Rewarded_Canvas>& t);

    void start() override;
    void update() override;
    using RewardedPanel::AdFinished;
    void AdFinished(crumb::ShowResult result) override;
};
