/*
 * Shows a panel with a randomly drawn picture and, on a click, opens the link that goes with it.
 * show_random() writes the drawn index into the component's activeNumber, and open_link() later
 * uses that same index on the links, so a showing must come before a click. Both panel classes run
 * on the same three helpers and differ in when they show the panel.
 */
#include "game/promo/promotions.hpp"

#include "game/promo/addresses.hpp"
#include "platform/context.hpp"

using namespace crumb;

namespace {

// Draws the picture for this showing and shows the panel.
void show_random(Context& ctx, GameObject* panel, const std::vector<const Sprite*>& pictures,
                 int& active) {
    // Indexing with the result relies on the upper bound being excluded: 3 pictures give 0, 1 or
    // 2. With no pictures the panel is still shown, keeping the image it has.
    active = ctx.random_range(0, static_cast<int>(pictures.size()));
    if (!panel) return;
    if (!pictures.empty()) {
        if (auto* image = panel->get<UIImage>())
            image->sprite = pictures[active];
        else
            ctx.content_error("promotion", panel->name(), "panel has no UI image");
    }
    panel->set_active(true);
}

void hide(GameObject* panel, Canvas* canvas) {
    if (panel) panel->set_active(false);
    if (canvas) canvas->game_object().set_active(false);
}

void open_link(Context& ctx, const std::vector<std::string>& links, int active) {
    // The index was drawn from the pictures, so the link list may be too short for it: with 4
    // pictures and 3 links, index 3 ends here as a content error.
    if (active < 0 || active >= static_cast<int>(links.size())) {
        ctx.content_error("clickOnLink", std::to_string(active), "no link for this picture");
        return;
    }
    promo::open_setting(ctx, links[static_cast<std::size_t>(active)]);
}

}  // namespace

void CrossPromotions::describe(ScriptTable<CrossPromotions>& t) {
    t.field("promotionObject", &CrossPromotions::promotionObject);
    t.field("dialogues", &CrossPromotions::dialogues);
    t.field("gameLinks", &CrossPromotions::gameLinks);
    t.field("eventTemplate", &CrossPromotions::eventTemplate);
    t.field("PromoCanvas", &CrossPromotions::PromoCanvas);
    t.method("clickOnLink", &CrossPromotions::clickOnLink);
    t.method("CloseAds", &CrossPromotions::CloseAds);
}

void CrossPromotions::start() {
    // An event system already in the scene is kept; one is created only when none is found and a
    // template is named.
    if (!ctx().find_component(ComponentKind::EventSystem) && !eventTemplate.empty())
        ctx().instantiate(eventTemplate);
    show_random(ctx(), promotionObject, dialogues, activeNumber);
}

void CrossPromotions::clickOnLink() {
    open_link(ctx(), gameLinks, activeNumber);
    // The panel closes even when the link was missing, so a content error does not leave the
    // player stuck behind it.
    hide(promotionObject, PromoCanvas);
}

void CrossPromotions::CloseAds() {
    hide(promotionObject, PromoCanvas);
}

void GamesLink::describe(ScriptTable<GamesLink>& t) {
    t.field("promotionObject", &GamesLink::promotionObject);
    t.field("dialogues", &GamesLink::dialogues);
    t.field("gameLinks", &GamesLink::gameLinks);
    t.field("PromoCanvas", &GamesLink::PromoCanvas);
    t.method("openDialogue", &GamesLink::openDialogue);
    t.method("clickOnLink", &GamesLink::clickOnLink);
}

void GamesLink::start() {
    openDialogue();
}

void GamesLink::openDialogue() {
    show_random(ctx(), promotionObject, dialogues, activeNumber);
}

void GamesLink::clickOnLink() {
    open_link(ctx(), gameLinks, activeNumber);
    hide(promotionObject, PromoCanvas);
}

void PrivacyPolicy::clickOnPrivacyPolicy() {
    promo::open_setting(ctx(), "privacy.policy");
}
