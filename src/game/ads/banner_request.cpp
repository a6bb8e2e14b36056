#include "game/ads/banner_request.hpp"

namespace ads {

// The ad object arrives with the ads work; until then a banner request is a no-op.
void show_banner(crumb::Context&, BannerPosition) {}

}  // namespace ads
