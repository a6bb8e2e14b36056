#pragma once
#include "game/ads/banner_position.hpp"
#include "platform/context.hpp"

namespace ads {

// Asks the live ads facade for a banner; nothing happens while the game has none
// (a scene opened before the main menu made the ad object).
void show_banner(crumb::Context& ctx, BannerPosition pos);
// Takes whatever banner is on screen away (Admob's and FB's).
void hide_banner(crumb::Context& ctx);
// While covered (a full picture of the game's own lies over it) the banner keeps
// out of sight and takes no press; uncovered, the banner shown before comes back.
void cover_banner(crumb::Context& ctx, bool covered);

}  // namespace ads
