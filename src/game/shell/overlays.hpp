#pragma once
// Components that serve every scene: the exit pop-up on the back key, the back
// key's scene jump, and background music that outlives scene changes.

#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/script.hpp"

class ExitPopUp : public crumb::ScriptOf<ExitPopUp> {
public:
    static constexpr const char* kClassName = "ExitPopUp";
    static void describe(crumb::ScriptTable<ExitPopUp>& t);

    std::vector<crumb::Color> arrayOfColors = std::vector<crumb::Color>(7);
    crumb::GameObject* ExitPopBg = nullptr;
    crumb::GameObject* playOfMainPage = nullptr;
    crumb::GameObject* rateOfMainPage = nullptr;
    crumb::GameObject* moreFunOfMainPage = nullptr;
    crumb::AudioSource* buttonAudioSource = nullptr;
    const crumb::AudioClip* buttonClickSound = nullptr;
    // Names of settings holding the store addresses (see game/promo/addresses.hpp).
    std::string RateUs_Android = "store.rate_us";
    std::string MoreFun_Android = "store.more_games";

    void start() override;
    void update() override;
    void YesButton();
    void NoButton();
    void rateButton();
    void moreFunButton();

private:
    void click();
    void show_menu_buttons(bool on);
    crumb::UIImage* background() const;
};

class BackButton : public crumb::ScriptOf<BackButton> {
public:
    static constexpr const char* kClassName = "BackButton";
    static void describe(crumb::ScriptTable<BackButton>& t) {
        t.field("goToScene", &BackButton::goToScene);
    }
    std::string goToScene;
    void update() override;
};

class BgSoundScript : public crumb::ScriptOf<BgSoundScript> {
public:
    static constexpr const char* kClassName = "BgSoundScript";
    static void describe(crumb::ScriptTable<BgSoundScript>&) {}
    void start() override;
};
