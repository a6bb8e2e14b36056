/*
 * Passes each call on to the live VantorAds and drops it when there is none; the context argument
 * plays no part here.
 */
#include "game/ads/banner_request.hpp"

#include "game/ads/vantor_ads.hpp"

namespace ads {

void show_banner(crumb::Context&, BannerPosition pos) {
    if (VantorAds::instance) VantorAds::instance->ShowBanner(pos);
}

void hide_banner(crumb::Context&) {
    if (VantorAds::instance) VantorAds::instance->Default_Hide_Banner();
}

void cover_banner(crumb::Context&, bool covered) {
    if (VantorAds::instance) VantorAds::instance->CoverBanner(covered);
}

}  // namespace ads
