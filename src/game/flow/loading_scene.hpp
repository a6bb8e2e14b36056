#pragma once
// The loading screen between any two scenes: the bar fills in five seconds, then
// the scene that SceneNumber selects opens.

#include "platform/components.hpp"
#include "platform/script.hpp"

class LoadingScene : public crumb::ScriptOf<LoadingScene> {
public:
    static constexpr const char* kClassName = "LoadingScene";
    static void describe(crumb::ScriptTable<LoadingScene>& t);

    // Which scene the loading screen opens next; kept for the whole run.
    static int SceneNumber;

    crumb::UIImage* LoadingBar = nullptr;
    crumb::UIText* percentageText = nullptr;

    void start() override;
    void update() override;
    void goToNextScene();

    // Every scene leaves this way: remember where to go, then show the loading screen.
    static void open(crumb::Context& ctx, int scene_number);
    // A scene that will leave soon says so: the loading screen's pictures are then
    // made ahead, and showing it costs no long frame.
    static void expect(crumb::Context& ctx);

private:
    float LoadingTime = 0.2f;
    bool barFilled = false;
    bool interstitialLoaded = false;
};
