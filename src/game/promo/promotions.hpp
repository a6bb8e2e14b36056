/*
 * Declares components whose public fields are filled from the scene content and whose click
 * methods are called by name through the script table. dialogues and gameLinks are parallel lists:
 * entry 2 of one belongs to entry 2 of the other, so they must be kept in the same order.
 */
#pragma once
// Promotion panels showing one random picture of another game, and the
// privacy-policy link. `gameLinks` entries name settings holding the addresses.

#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/script.hpp"

class CrossPromotions : public crumb::ScriptOf<CrossPromotions> {
public:
    static constexpr const char* kClassName = "CrossPromotions";
    static void describe(crumb::ScriptTable<CrossPromotions>& t);

    crumb::GameObject* promotionObject = nullptr;
    std::vector<const crumb::Sprite*> dialogues;
    std::vector<std::string> gameLinks;
    // Index of the picture last drawn; clickOnLink() uses it to pick the entry in gameLinks.
    int activeNumber = 0;
    std::string eventTemplate;  // template name of a UI event system
    crumb::Canvas* PromoCanvas = nullptr;

    void start() override;
    void clickOnLink();
    void CloseAds();
};

// Unlike CrossPromotions, this panel can be reopened: openDialogue() is callable by name, and each
// call draws a new picture and so a new link.
class GamesLink : public crumb::ScriptOf<GamesLink> {
public:
    static constexpr const char* kClassName = "GamesLink";
    static void describe(crumb::ScriptTable<GamesLink>& t);

    crumb::GameObject* promotionObject = nullptr;
    std::vector<const crumb::Sprite*> dialogues;
    std::vector<std::string> gameLinks;
    int activeNumber = 0;
    crumb::Canvas* PromoCanvas = nullptr;

    void start() override;
    void openDialogue();
    void clickOnLink();
};

class PrivacyPolicy : public crumb::ScriptOf<PrivacyPolicy> {
public:
    static constexpr const char* kClassName = "PrivacyPolicy";
    static void describe(crumb::ScriptTable<PrivacyPolicy>& t) {
        t.method("clickOnPrivacyPolicy", &PrivacyPolicy::clickOnPrivacyPolicy);
    }
    void clickOnPrivacyPolicy();
};
