// Rewarded-video panels and rewarded unlock buttons: which network a press uses,
// when an item unlocks and that the unlock lasts, and that nothing reaches a panel
// that has gone.

#include <gtest/gtest.h>

#include <filesystem>

#include "ads_rig.hpp"
#include "engine/store/file_store.hpp"
#include "game/ads/rewarded_buttons.hpp"
#include "game/ads/rewarded_panels.hpp"
#include "game/ads/unlocked_action.hpp"
#include "game/shell/main_scene.hpp"

using namespace crumb;
using crumb::testing::AdsRig;
using crumb::testing::fills;
using crumb::testing::kBadge;
using crumb::testing::kLock;

namespace {

// Stands in for the selection screen: records the choices it is sent.
class ChoiceRecorder : public ScriptOf<ChoiceRecorder> {
public:
    static constexpr const char* kClassName = "ChoiceRecorder";
    static void describe(ScriptTable<ChoiceRecorder>& t) {
        t.method("buttonClick", &ChoiceRecorder::buttonClick);
    }
    void buttonClick(int n) { choices.push_back(n); }
    std::vector<int> choices;
};

// A new kind needs a case in lock_name and in item, a builder of its own, and its script in the
// test made by locked.
enum class Lock { Canvas, Sprite, Kelv };
const char* lock_name(Lock l) {
    switch (l) {
        case Lock::Canvas:
            return "Vantor_Canvas";
        case Lock::Sprite:
            return "RewardedButtonSprite";
        case Lock::Kelv:
            return "Vantor_Rewaded_vieo_kelv_final";
    }
    return "";
}

// The builders set their scripts' fields before a frame runs, so a script starts with its icons in
// place. Names matter: an item's name is the key its unlock is stored under, and its badge is
// found as that name plus " badge".
struct RewardedRig : AdsRig {
    using AdsRig::AdsRig;

    // Vidnet as the ad manager leaves it at the start of the menu.
    void start_vidnet() { ads().vidnet().initialize("x", false); }

    // Valid only while the badge exists, since the lookup result is dereferenced. After an unlock
    // the badge is gone, so the tests then call find_any themselves and compare with nullptr.
    GameObject& badge_of(GameObject& item) { return *world->find_any(item.name() + " badge"); }

    Vantor_Canvas& canvas_panel(const std::string& name) {
        GameObject& obj = world->create_object(name);
        obj.add<UIButton>();
        obj.add<UIImage>();
        GameObject& badge = world->create_object(name + " badge", &obj);
        badge.add<UIImage>()->sprite = &kBadge;
        auto* panel = world->add_script<Vantor_Canvas>(obj);
        panel->videoIcon = &badge;
        panel->lockIcon = &kLock;
        return *panel;
    }
    GameObject& sprite_item(const std::string& name) {
        GameObject& obj = world->create_object(name);
        obj.add<SpriteRenderer>();
        obj.add<BoxCollider>();
        world->create_object(name + " badge", &obj).add<SpriteRenderer>()->sprite = &kBadge;
        return obj;
    }
    RewardedButtonSprite& sprite_lock(const std::string& name) {
        GameObject& obj = sprite_item(name);
        auto* lock = world->add_script<RewardedButtonSprite>(obj);
        lock->videoIcon = &badge_of(obj);
        // Starts disabled, so a test can tell that an unlock has switched it on.
        world->add_script<main_scene>(obj)->set_enabled(false);
        return *lock;
    }
    Vantor_Rewaded_vieo_kelv_final& kelv(const std::string& name) {
        GameObject& obj = sprite_item(name);
        auto* lock = world->add_script<Vantor_Rewaded_vieo_kelv_final>(obj);
        lock->videoIcon = &badge_of(obj);
        lock->lockIcon = &kLock;
        return *lock;
    }
    // The locked item of the given kind, and the press that asks it for a video.
    GameObject& item(Lock kind, const std::string& name) {
        switch (kind) {
            case Lock::Canvas:
                return canvas_panel(name).game_object();
            case Lock::Sprite:
                return sprite_lock(name).game_object();
            case Lock::Kelv:
                return kelv(name).game_object();
        }
        return world->create_object(name);
    }
    // A canvas item is pressed through its button. The sprite kinds have none, so on_pointer_down
    // goes straight to their scripts, without looking at the collider or the enabled flags; tests
    // of whether a press is possible read myBoxCollider instead. Scripts marked as removed are
    // passed over, because they can still be in the list.
    void press(GameObject& obj) {
        if (auto* b = obj.get<UIButton>()) return b->click();
        for (auto& c : obj.components())
            if (c->kind() == ComponentKind::Script && !c->is_removed())
                static_cast<Script&>(*c).on_pointer_down();
    }
    // An unlock takes the lock script off the item, so an item counts as locked while one of the
    // three is still there. Callers keep the GameObject, not the script, to ask after a video.
    bool locked(GameObject& obj) {
        return obj.get<Vantor_Canvas>() || obj.get<RewardedButtonSprite>() ||
               obj.get<Vantor_Rewaded_vieo_kelv_final>();
    }
};

}  // namespace

TEST(RewardedPanel, APressTakesFbThenAdmobThenVidnet) {
    struct Case {
        bool admob, fb, vidnet;
        std::string shown;
    };
    // Each row drops the network that won the row before: with fb filled fb wins, without it
    // AdMob, without both Vidnet.
    const Case cases[] = {
        {true, true, true, "fb rewarded shown"},
        {true, false, true, "admob rewarded shown"},
        {false, false, true, "vidnet video shown rewardedVideo"},  // WaitForAd shows at once
    };
    for (const Case& c : cases) {
        RewardedRig rig(fills(c.admob, c.fb, c.vidnet));
        rig.start_vidnet();
        Vantor_Canvas& panel = rig.canvas_panel("item");
        rig.seconds(2);
        ASSERT_TRUE(panel.myButton->interactable) << c.shown;
        panel.myButton->click();
        // The search text with its leading space matches the shown line of whichever network
        // played, so a count of 1 proves that one press led to one video. The next check tells
        // whose it was.
        EXPECT_EQ(rig.count(" shown"), 1) << rig.text();
        EXPECT_EQ(rig.count(c.shown), 1) << rig.text();
        EXPECT_TRUE(panel.myButton->interactable);
    }
}

TEST(RewardedPanel, WithEveryNetworkEmptyTheButtonIsLockedAndShowsTheLock) {
    RewardedRig rig(fills(false, false, false));
    rig.start_vidnet();
    Vantor_Canvas& panel = rig.canvas_panel("item");
    // A second type of panel, for which the test reads a faded image instead of a swapped sprite.
    // Its button and image are added after the script, but still before a frame runs.
    Vantor_Rewarded_Canvas& dim =
        *rig.world->add_script<Vantor_Rewarded_Canvas>(rig.world->create_object("plain"));
    dim.game_object().add<UIButton>();
    dim.game_object().add<UIImage>();
    rig.seconds(2);
    EXPECT_FALSE(panel.myButton->interactable);
    EXPECT_EQ(rig.badge_of(panel.game_object()).get<UIImage>()->sprite, &kLock);
    EXPECT_FALSE(dim.game_object().get<UIButton>()->interactable);
    EXPECT_FLOAT_EQ(dim.game_object().get<UIImage>()->color.a, 0.6f);
}

// Runs nine combinations, three locks by three results, each in a fresh rig. Finished must store 1
// under the item's name and take away both lock and badge; the other two must leave the key unset
// and the item as it was.
TEST(RewardedUnlock, OnlyAFinishedVideoUnlocksAndStores) {
    struct Result {
        ShowResult result;
        std::string line;
    };
    const Result results[] = {
        {ShowResult::Finished,
         "info: -----------------------------Video completed - Offer a reward to the "
         "player-----------------------\n"},
        {ShowResult::Skipped,
         "warning: ------------------------Video was skipped - Do NOT reward the "
         "player-------------------------------\n"},
        {ShowResult::Failed,
         "error: ---------------------------------Video failed to show"
         "-------------------------------------\n"},
    };
    for (Lock kind : {Lock::Canvas, Lock::Sprite, Lock::Kelv}) {
        for (const Result& r : results) {
            AdSimulationSettings s = fills(false, false, true);
            s.vidnet.result = r.result;
            RewardedRig rig(s);
            rig.start_vidnet();
            GameObject& item = rig.item(kind, "item");
            rig.seconds(2);
            rig.press(item);
            rig.seconds(5.2);
            const bool finished = r.result == ShowResult::Finished;
            const std::string what = std::string(lock_name(kind)) + " " + r.line;
            EXPECT_EQ(rig.store.get_int("item", -1), finished ? 1 : -1) << what;
            EXPECT_EQ(rig.locked(item), !finished) << what;
            EXPECT_EQ(rig.world->find_any("item badge") == nullptr, finished) << what;
            if (kind != Lock::Canvas) {
                EXPECT_EQ(rig.count(r.line), 1) << what << rig.text();
            }
        }
    }
}

TEST(RewardedUnlock, AStoredUnlockHoldsFromTheFirstFrameOffline) {
    for (Lock kind : {Lock::Canvas, Lock::Sprite, Lock::Kelv}) {
        AdSimulationSettings offline;
        offline.online = false;
        RewardedRig rig(offline);
        // Written before the item is built, so its first start already finds the unlock. own_store
        // is the rig's store here because no other was passed in.
        rig.own_store.values["item"] = 1;
        rig.start_vidnet();
        GameObject& item = rig.item(kind, "item");
        // One frame is the limit: a lock removed later would show the player a locked item for a
        // moment.
        rig.frames(1);
        EXPECT_FALSE(rig.locked(item)) << lock_name(kind);
        EXPECT_EQ(rig.world->find_any("item badge"), nullptr) << lock_name(kind);
        // Nothing can load offline, which would keep a live lock disabled. Three seconds give a
        // leftover check time to switch the item off again.
        rig.seconds(3);
        if (auto* button = item.get<UIButton>()) {
            EXPECT_TRUE(button->interactable);
        }
        if (auto* box = item.get<BoxCollider>()) {
            EXPECT_TRUE(box->enabled()) << lock_name(kind);
        }
        if (kind == Lock::Sprite) {
            EXPECT_TRUE(item.get<main_scene>()->enabled());
            EXPECT_EQ(item.get<SpriteRenderer>()->color, Color::white());
        }
        EXPECT_EQ(rig.count("rewarded request"), 0) << "an unlocked panel asks for nothing";
    }
}

TEST(RewardedUnlock, AnUnlockIsOnDiskTheMomentTheVideoFinishes) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("crumb-ads-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream quiet;
    StreamLog store_log(quiet);
    {
        // Declared before the rig so that it outlives the world using it. The block closes the
        // store before the directory is deleted.
        FileStore store(dir / "prefs.json", store_log);
        RewardedRig rig(fills(false, false, true), &store);
        rig.start_vidnet();
        Vantor_Rewaded_vieo_kelv_final& lock = rig.kelv("fruit 10");
        rig.seconds(2);
        lock.on_pointer_down();
        rig.seconds(5.2);
        // A second reader of the file, as after a crash: nothing flushed, nothing closed.
        FileStore after_crash(dir / "prefs.json", store_log);
        // The first store is still open here, so the 1 must have been written by the time the
        // video ended, not at shutdown.
        EXPECT_EQ(after_crash.get_int("fruit 10"), 1);
    }
    fs::remove_all(dir);
}

// The card alone is pressed in the first run, yet both items are unlocked in the second, since
// both read the key "fruit 10". The card is built first each time because badge_of searches by
// name and could otherwise return the panel's badge.
TEST(RewardedUnlock, ItemsOfOneNameShareTheirUnlock) {
    crumb::testing::MapStore store;
    {
        RewardedRig rig(fills(false, false, true), &store);
        rig.start_vidnet();
        Vantor_Rewaded_vieo_kelv_final& card = rig.kelv("fruit 10");
        rig.canvas_panel("fruit 10");
        rig.seconds(2);
        card.on_pointer_down();
        rig.seconds(5.2);
    }
    // Vidnet is not started and no network has fill, so an unlock can come only from the stored
    // value.
    RewardedRig rig(fills(false, false, false), &store);
    GameObject& card = rig.kelv("fruit 10").game_object();
    GameObject& button = rig.canvas_panel("fruit 10").game_object();
    rig.frames(1);
    EXPECT_FALSE(rig.locked(card));
    EXPECT_FALSE(rig.locked(button));
}

// Unlike the other locks, this script goes away after a finished video and leaves a plain button,
// but writes nothing to the store.
TEST(RewardedUnlock, ARewardedButtonUnlocksForThisRunOnly) {
    crumb::testing::MapStore store;
    {
        RewardedRig rig(fills(false, false, true), &store);
        rig.start_vidnet();
        GameObject& obj = rig.world->create_object("button");
        auto* button = obj.add<UIButton>();
        rig.world->add_script<RewardedButton>(obj);
        rig.seconds(1);
        ASSERT_TRUE(button->interactable);
        button->click();
        rig.seconds(5.2);
        EXPECT_EQ(obj.get<RewardedButton>(), nullptr);
        EXPECT_TRUE(button->interactable);
        button->click();  // an ordinary button now: no second video
        rig.frames(1);
        EXPECT_EQ(rig.count("vidnet video shown"), 1);
    }
    EXPECT_TRUE(store.values.empty());
    RewardedRig rig(fills(false, false, false), &store);
    GameObject& obj = rig.world->create_object("button");
    auto* button = obj.add<UIButton>();
    rig.world->add_script<RewardedButton>(obj);
    rig.frames(2);
    EXPECT_FALSE(button->interactable);
}

// The AdMob video is shared between panels, so a reward earned through a must not be taken by b as
// its own. Vidnet is not started and has no fill, which leaves AdMob or fb for the press.
TEST(RewardedUnlock, AnAdmobOrFbVideoUnlocksOnlyThePanelThatShowedIt) {
    struct Case {
        bool admob, fb;
        ShowResult result;
        bool unlocks;
    };
    const Case cases[] = {{true, false, ShowResult::Finished, true},
                          {false, true, ShowResult::Finished, true},
                          {true, false, ShowResult::Skipped, false},
                          {false, true, ShowResult::Skipped, false}};
    for (const Case& c : cases) {
        AdSimulationSettings s = fills(c.admob, c.fb, false);
        s.admob.result = s.fb.result = c.result;
        RewardedRig rig(s);
        Vantor_Canvas& a = rig.canvas_panel("a");
        rig.canvas_panel("b");
        rig.seconds(2);
        a.myButton->click();
        rig.seconds(5.2);
        EXPECT_EQ(rig.store.get_int("a", -1), c.unlocks ? 1 : -1) << rig.text();
        EXPECT_EQ(rig.store.get_int("b", -1), -1) << rig.text();
    }
}

// An unlock takes the panel's script away, and with it a listener that could ask for the next
// video. The request has to go out all the same, whether the panel was alone or beside another
// listener that asks too.
TEST(RewardedUnlock, AnUnlockThroughAnAdmobRewardLeavesTheSharedVideoAskedForAgain) {
    struct Case {
        const char* what;
        bool beside_a_dimming_panel;  // another listener, which asks again after a reward
    };
    const Case cases[] = {{"alone", false}, {"beside Vantor_Rewarded_Canvas", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardedRig rig(fills(true, false, false));
        Vantor_Canvas& panel = rig.canvas_panel("item");
        if (c.beside_a_dimming_panel) {
            GameObject& plain = rig.world->create_object("plain");
            plain.add<UIButton>();
            plain.add<UIImage>();
            rig.world->add_script<Vantor_Rewarded_Canvas>(plain);
        }
        rig.seconds(2);
        panel.myButton->click();
        rig.seconds(5.2);
        ASSERT_EQ(rig.store.get_int("item", -1), 1) << rig.text();
        AdmobRewardedVideo& shared = rig.ads().admob().rewarded_video();
        rig.seconds(1.7);  // a second's wait and the network's answer
        // Checked before the ad object is made, so the manager cannot be the one that asked for
        // this video.
        EXPECT_TRUE(shared.is_loaded()) << rig.text();
        // What the shared video is there for: the manager can show it.
        rig.ad_object();
        rig.frames(2);
        EXPECT_TRUE(rig.manager().is_reward_loaded());
    }
}

// Two placements play a part: the collider follows rewardedVideo, while the press checks the
// default one before showing rewardedVideo. Here the default is used up first, so the first press
// logs Clicked and shows nothing, and the second, half a second later, plays.
TEST(RewardedUnlock, TheSpriteButtonAsksAboutTheDefaultPlacement) {
    AdSimulationSettings s = fills(false, false, true);
    s.video_seconds = 0.1;
    RewardedRig rig(s);
    rig.start_vidnet();
    RewardedButtonSprite& lock = rig.sprite_lock("heart");
    rig.seconds(1);
    // The default placement's video is used up and its next one is on its way.
    rig.ads().vidnet().show("video", 0, nullptr);
    // The 0.1 second video is over after 0.2 seconds, but the one that replaces it has not arrived
    // yet.
    rig.seconds(0.2);
    ASSERT_FALSE(rig.ads().vidnet().is_ready());
    ASSERT_TRUE(lock.myBoxCollider->enabled()) << "rewardedVideo is ready";
    lock.on_pointer_down();
    rig.frames(1);
    EXPECT_EQ(rig.count("info: Clicked"), 1);
    EXPECT_EQ(rig.count("rewardedVideo"), 0) << rig.text();
    rig.seconds(0.5);
    lock.on_pointer_down();
    EXPECT_EQ(rig.count("vidnet video shown rewardedVideo"), 1) << rig.text();
}

// The two sprite kinds differ when no video is ready: the card keeps its collider and answers a
// press with the pop-up, while the sprite lock turns its collider off and darkens.
TEST(RewardedUnlock, WithoutAVideoTheCardPlaysItsPopUpAndTheSpriteCannotBePressed) {
    RewardedRig rig(fills(false, false, false));
    rig.start_vidnet();
    Vantor_Rewaded_vieo_kelv_final& card = rig.kelv("card");
    RewardedButtonSprite& sticker = rig.sprite_lock("sticker");
    GameObject& pop = rig.world->create_object("pop");
    auto* anim = pop.add<Animator>();
    anim->states = {AnimationClip{"idle", 1, false, {}, {}},
                    AnimationClip{"RewardedPop", 2, false, {}, {}}};
    anim->default_state = "idle";
    anim->set_enabled(false);
    card.RewardedPopUp = &pop;
    rig.seconds(2);
    EXPECT_EQ(rig.badge_of(card.game_object()).get<SpriteRenderer>()->sprite, &kLock);
    EXPECT_TRUE(card.myBoxCollider->enabled());
    EXPECT_FALSE(sticker.myBoxCollider->enabled());
    EXPECT_EQ(sticker.objectRenderer->color, (Color{60.0f / 255, 50.0f / 255, 50.0f / 255, 1}));
    card.on_pointer_down();
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(anim->current_state(), "RewardedPop");
    EXPECT_EQ(rig.count("vidnet video shown"), 0);
}

// The same "Use" message is sent before and after the unlock. While the item is locked it must not
// reach selection; afterwards it must call buttonClick with 10, once.
TEST(RewardedUnlock, ALockedItemHoldsItsOwnActionBack) {
    RewardedRig rig(fills(false, false, true));
    rig.start_vidnet();
    auto* selection = rig.world->add_script<ChoiceRecorder>(rig.world->create_object("selection"));
    Vantor_Rewaded_vieo_kelv_final& card = rig.kelv("fruit 10");
    GameObject& item = card.game_object();  // the lock component goes with the unlock
    auto* action = rig.world->add_script<UnlockedAction>(item);
    action->target = &selection->game_object();
    action->method = "buttonClick";
    action->arg = 10;
    rig.seconds(2);
    rig.world->send_message(item, "Use");
    card.on_pointer_down();
    EXPECT_TRUE(selection->choices.empty());
    rig.seconds(5.2);
    rig.world->send_message(item, "Use");
    EXPECT_EQ(selection->choices, std::vector<int>{10});
}

TEST(RewardedPanel, NothingReachesAPanelThatHasGone) {
    RewardedRig rig(fills(true, true, true));
    rig.start_vidnet();
    Vantor_Canvas& panel = rig.canvas_panel("item");
    auto* other = rig.world->add_script<Vantor_Rewarded_Canvas>(rig.world->create_object("other"));
    rig.seconds(2);
    // One load of the shared AdMob video is heard by both panels, hence 2.
    EXPECT_EQ(rig.count("info: HandleRewardBasedVideoLoaded event received"), 2);
    // Its Vidnet video is playing when the panel goes with its scene.
    panel.start_routine("WaitForAd");
    // A press would have taken fb, which has fill here, so the routine is started directly to get
    // a Vidnet video.
    ASSERT_EQ(rig.count("vidnet video shown rewardedVideo"), 1) << rig.text();
    rig.world->destroy(panel.game_object());
    rig.frames(1);
    EXPECT_EQ(rig.count("fb rewarded released"), 1) << rig.text();

    // The shared service loads again for the panel that is left; only it hears.
    other->RequestRewardBasedVideo();
    rig.seconds(6);
    EXPECT_EQ(rig.count("vidnet video finished rewardedVideo"), 1);
    // The video was watched to the end: its unlock is stored for the item's next start.
    EXPECT_EQ(rig.store.get_int("item", -1), 1);
    // Two from before and one more from the load that other asked for; a 4 would mean the
    // destroyed panel was still being called.
    EXPECT_EQ(rig.count("info: HandleRewardBasedVideoLoaded event received"), 3) << rig.text();
}
