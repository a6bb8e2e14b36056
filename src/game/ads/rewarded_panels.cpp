/*
 * Drives a rewarded-video button from three networks: Admob's shared service, FB ads the panel
 * creates itself, and Vidnet placements. start() schedules Initialize_Things for a second later,
 * which attaches the handlers and asks for the first videos; from then on update() ties the button
 * to is_Video_Loaded(). A press goes through Show_Mediation_Rewarded_Ad, and the outcome returns
 * by the network handlers or the WaitForAd routine. Vantor_Canvas then stores its unlock and
 * removes itself, while Vantor_Rewarded_Canvas stays and grants nothing.
 */
#include "game/ads/rewarded_panels.hpp"

#include "game/ads/vantor_ads.hpp"
#include "platform/context.hpp"

using namespace crumb;

// --- what both panels share ----------------------------------------------------------------

template <class Self>
void RewardedPanel<Self>::describe_panel(ScriptTable<Self>& t) {
    using Base = RewardedPanel<Self>;
    // The members belong to RewardedPanel, so the casts turn them into Self's for its table.
    // invoke(), cancel_invoke() and start_routine() use these same strings, so an entry renamed
    // here must be renamed there too.
    t.field("placementId", static_cast<std::string Self::*>(&Base::placementId));
    t.method("Initialize_Things", static_cast<void (Self::*)()>(&Base::Initialize_Things));
    t.method("RequestRewardBasedVideo",
             static_cast<void (Self::*)()>(&Base::RequestRewardBasedVideo));
    t.method("Load_FB_RewardedVideo", static_cast<void (Self::*)()>(&Base::Load_FB_RewardedVideo));
    t.method("Show_FB_RewardedVideo", static_cast<void (Self::*)()>(&Base::Show_FB_RewardedVideo));
    t.method("Show_Mediation_Rewarded_Ad",
             static_cast<void (Self::*)()>(&Base::Show_Mediation_Rewarded_Ad));
    t.method("AdFinished", static_cast<void (Self::*)(int)>(&Base::AdFinished));
    t.routine("WaitForAd", static_cast<Routine (Self::*)()>(&Base::WaitForAd));
}

template <class Self>
bool RewardedPanel<Self>::reachable() const {
    return this->ctx().ads().internet_reachability() != Reachability::NotReachable;
}

template <class Self>
void RewardedPanel<Self>::Initialize_Things() {
    // Handlers go on the shared service once per panel, however often this is called.
    if (is_initialzed) return;
    rewardBasedVideo = &this->ctx().ads().admob().rewarded_video();
    const AdOwner me = this->id();
    auto attach = [&](AdEvent e, void (RewardedPanel::*handler)(const AdNotice&)) {
        rewardBasedVideo->on(e, me, [this, handler](const AdNotice& n) { (this->*handler)(n); });
    };
    attach(AdEvent::Loaded, &RewardedPanel::HandleRewardBasedVideoLoaded);
    attach(AdEvent::FailedToLoad, &RewardedPanel::HandleRewardBasedVideoFailedToLoad);
    attach(AdEvent::Opened, &RewardedPanel::HandleRewardBasedVideoOpened);
    attach(AdEvent::Started, &RewardedPanel::HandleRewardBasedVideoStarted);
    attach(AdEvent::Rewarded, &RewardedPanel::HandleRewardBasedVideoRewarded);
    attach(AdEvent::Closed, &RewardedPanel::HandleRewardBasedVideoClosed);
    attach(AdEvent::LeftApplication, &RewardedPanel::HandleRewardBasedVideoLeftApplication);
    // Asked for only once the handlers are on, so that the first loaded or failed event is heard.
    RequestRewardBasedVideo();
    Load_FB_RewardedVideo();
    is_initialzed = true;
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoLoaded(const AdNotice&) {
    this->ctx().log().info("HandleRewardBasedVideoLoaded event received");
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoFailedToLoad(const AdNotice& n) {
    this->ctx().log().info("HandleRewardBasedVideoFailedToLoad event received with message: " +
                           n.message);
    // Every panel hears every failure of the shared service; one retry waits at most.
    if (!reachable()) return;
    // Each failure restarts the wait: with failures at 0 and 2 seconds, the one retry runs at 7.
    // Offline, no new retry is queued.
    this->cancel_invoke("RequestRewardBasedVideo");
    this->invoke("RequestRewardBasedVideo", 5);
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoOpened(const AdNotice&) {
    this->ctx().log().info("HandleRewardBasedVideoOpened event received");
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoStarted(const AdNotice&) {
    this->ctx().log().info("HandleRewardBasedVideoStarted event received");
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoRewarded(const AdNotice&) {
    // Set before the check below, so that panels that didn't show the video also ask for the next
    // one, through rerequest_after_reward().
    admob_reward = true;
    // Every panel hears the shared service's rewards; only the one that showed it earned it.
    if (!m_showing_admob) return;
    m_showing_admob = false;
    rewarded_elsewhere();
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoClosed(const AdNotice&) {
    // A video closed without a reward ends this panel's claim, so a reward another panel earns
    // later isn't counted here.
    m_showing_admob = false;
    this->ctx().log().info("HandleRewardBasedVideoClosed event received");
}

template <class Self>
void RewardedPanel<Self>::HandleRewardBasedVideoLeftApplication(const AdNotice&) {
    this->ctx().log().info("HandleRewardBasedVideoLeftApplication event received");
}

template <class Self>
void RewardedPanel<Self>::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) rewardBasedVideo = &this->ctx().ads().admob().rewarded_video();
    rewardBasedVideo->load(AdRequest{}, VantorAds::rewarded_id);
}

template <class Self>
void RewardedPanel<Self>::Load_FB_RewardedVideo() {
    // The one it replaces may be on screen still; its own close releases it.
    rewardedVideoAd =
        this->ctx().ads().fb().create_rewarded_video(VantorAds::fb_rewarded_id, this->id());
    // Weak, because the ad itself holds the close handler: a shared pointer captured there would
    // let the ad keep itself alive.
    std::weak_ptr<FbRewardedVideo> ad = rewardedVideoAd;
    const AdOwner me = this->id();
    rewardedVideoAd->on(AdEvent::Loaded, me, [this](const AdNotice&) {
        this->ctx().log().info("RewardedVideo ad loaded.");
        isLoaded = true;
    });
    rewardedVideoAd->on(AdEvent::FailedToLoad, me, [this](const AdNotice& n) {
        this->ctx().log().info("RewardedVideo ad failed to load with error: " + n.message);
        if (reachable()) this->invoke("Load_FB_RewardedVideo", 5);
    });
    rewardedVideoAd->on(AdEvent::Impression, me, [this](const AdNotice&) {
        this->ctx().log().info("RewardedVideo ad logged impression.");
    });
    rewardedVideoAd->on(AdEvent::Clicked, me, [this](const AdNotice&) {
        this->ctx().log().info("RewardedVideo ad clicked.");
    });
    rewardedVideoAd->on(AdEvent::Rewarded, me, [this](const AdNotice&) { rewarded_elsewhere(); });
    rewardedVideoAd->on(AdEvent::Closed, me, [this, ad](const AdNotice&) {
        this->ctx().log().info("Rewarded video ad did close.");
        // The video that closed: by now the current one may be the next, still loading.
        if (auto closed = ad.lock()) {
            // Show_FB_RewardedVideo has the next ad created 5 seconds after a show. A 30-second
            // video therefore closes when rewardedVideoAd already holds its successor, which must
            // stay; one closed after 3 seconds is still the current ad, and the field is emptied.
            closed->release();
            if (rewardedVideoAd == closed) rewardedVideoAd.reset();
        }
    });
    rewardedVideoAd->load();
}

template <class Self>
void RewardedPanel<Self>::Show_FB_RewardedVideo() {
    if (!isLoaded || !rewardedVideoAd) {
        this->ctx().log().info("Ad not loaded. Click load to request an ad.");
        return;
    }
    rewardedVideoAd->show();
    // One show per load: the flag stays down until the next ad's Loaded event, so a second press
    // can't show the same ad again.
    isLoaded = false;
    this->invoke("Load_FB_RewardedVideo", 5);
}

template <class Self>
bool RewardedPanel<Self>::is_Video_Loaded() const {
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) return true;
    if (this->ctx().ads().vidnet().is_ready(placementId)) return true;
    return isLoaded;
}

template <class Self>
void RewardedPanel<Self>::Show_Mediation_Rewarded_Ad() {
    // FB comes first, then Admob, then Vidnet: with FB and Vidnet both ready, FB is shown. With
    // none ready nothing plays, yet after_show() still runs.
    if (isLoaded) {
        Show_FB_RewardedVideo();
    } else if (rewardBasedVideo && rewardBasedVideo->is_loaded()) {
        rewardBasedVideo->show();
        // Still loaded: the network refused to show it now.
        m_showing_admob = !rewardBasedVideo->is_loaded();
    } else if (this->ctx().ads().vidnet().is_ready(placementId)) {
        this->start_routine("WaitForAd");
    }
    after_show();
}

template <class Self>
Routine RewardedPanel<Self>::WaitForAd() {
    VidnetNetwork& vidnet = this->ctx().ads().vidnet();
    while (!vidnet.is_ready(placementId)) co_await next_frame();
    VidnetContent content = vidnet.placement_content(placementId);
    if (!content.showable_ad) co_return;
    auto finished = [this](ShowResult r) { AdFinished(r); };
    // With a KeptReward the owner is 0, and a finished video stores the unlock even after the
    // panel has gone; without one, the panel's own id is the owner. The false leaves out the
    // result line for a gone panel, as AdFinished logs none either.
    if (KeptReward* reward = kept_reward()) {
        vidnet.show(content, 0, reward->callback(*this, finished, false));
    } else {
        vidnet.show(content, this->id(), finished);
    }
}

template <class Self>
void RewardedPanel<Self>::rerequest_after_reward() {
    if (!admob_reward) return;
    // Lowered at once, or update() would schedule another request on every frame.
    admob_reward = false;
    this->invoke("RequestRewardBasedVideo", 1);
}

template <class Self>
void RewardedPanel<Self>::leave_networks() {
    // The Admob service is shared, so the panel only takes its handlers off; the FB ad is its own
    // and is released.
    if (rewardBasedVideo) rewardBasedVideo->detach(this->id());
    if (rewardedVideoAd) rewardedVideoAd->release();
    rewardedVideoAd.reset();
    isLoaded = false;
}

// The template's bodies are in this .cpp, so other source files can link only against the panels
// instantiated here; a new panel class needs its own line.
template class RewardedPanel<Vantor_Canvas>;
template class RewardedPanel<Vantor_Rewarded_Canvas>;

// --- Vantor_Canvas ---------------------------------------------------------------------------

void Vantor_Canvas::describe(ScriptTable<Vantor_Canvas>& t) {
    t.field("videoIcon", &Vantor_Canvas::videoIcon);
    t.field("lockIcon", &Vantor_Canvas::lockIcon);
    describe_panel(t);
}

UIImage* Vantor_Canvas::badge() const {
    return videoIcon ? videoIcon->get<UIImage>() : nullptr;
}

void Vantor_Canvas::start() {
    // Scheduled before the stored unlock is looked up. If there is one, unlock() cancels this call
    // and, with is_initialzed still false, makes no Admob request.
    invoke("Initialize_Things", 1);
    myButton = game_object().get<UIButton>();
    if (UIImage* image = badge()) videoIconSprite = image->sprite;
    if (ctx().store().get_int(game_object().name()) == 1) {
        unlock();
        return;
    }
    if (myButton) m_listener.attach(*myButton, [this] { Show_Mediation_Rewarded_Ad(); });
}

void Vantor_Canvas::update() {
    // Until Initialize_Things has run, button and badge stay as the scene set them.
    if (m_unlocked || !is_initialzed) return;
    const bool available = is_Video_Loaded();
    if (myButton) myButton->interactable = available;
    if (UIImage* image = badge())
        image->sprite =
            (myButton ? myButton->interactable : available) ? videoIconSprite : lockIcon;
    rerequest_after_reward();
}

void Vantor_Canvas::after_show() {
    if (myButton) myButton->interactable = true;
}

void Vantor_Canvas::AdFinished(ShowResult result) {
    // Vidnet results come from WaitForAd; Admob and FB rewards arrive through rewarded_elsewhere()
    // as Finished. Once unlocked, a further reward does nothing.
    if (result != ShowResult::Finished || m_unlocked) return;
    ctx().store().set_int(game_object().name(), 1);
    unlock();
}

void Vantor_Canvas::unlock() {
    m_unlocked = true;
    m_listener.remove();
    // Gone at once, not at the end of the frame: nothing of it may run any more.
    for (const char* call :
         {"Initialize_Things", "RequestRewardBasedVideo", "Load_FB_RewardedVideo"})
        cancel_invoke(call);
    stop_all_routines();
    // The Admob service is shared: the next video this panel would have asked for
    // (a second after a reward, or on a retry) goes with it, and later panels and
    // the ad manager would find none. An empty service is asked for one now.
    if (is_initialzed && rewardBasedVideo && !rewardBasedVideo->is_loaded())
        RequestRewardBasedVideo();
    // Detached after that request, the panel doesn't hear how it ends, so a failure queues no
    // retry on it.
    leave_networks();
    set_enabled(false);
    ctx().destroy(*this);
    if (videoIcon) ctx().destroy(*videoIcon);
    videoIcon = nullptr;
    // update() returns early from now on, so a button it had switched off for want of a video
    // would otherwise stay off.
    if (myButton) myButton->interactable = true;
}

// --- Vantor_Rewarded_Canvas --------------------------------------------------------------------

void Vantor_Rewarded_Canvas::describe(ScriptTable<Vantor_Rewarded_Canvas>& t) {
    describe_panel(t);
}

void Vantor_Rewarded_Canvas::start() {
    invoke("Initialize_Things", 1);
}

void Vantor_Rewarded_Canvas::update() {
    if (!is_initialzed) return;
    const bool available = is_Video_Loaded();
    if (auto* button = game_object().get<UIButton>()) button->interactable = available;
    if (auto* image = game_object().get<UIImage>())
        image->color = {1, 1, 1, available ? 1.0f : 0.6f};
    rerequest_after_reward();
}

// The result is dropped, and rewarded_elsewhere() keeps its empty default, so a video from any of
// the three networks unlocks nothing here.
void Vantor_Rewarded_Canvas::AdFinished(ShowResult) {}
