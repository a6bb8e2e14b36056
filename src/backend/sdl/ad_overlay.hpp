#pragma once
// What a player sees of the simulated ad networks: banner strips at their places,
// a full-screen interstitial with a close button, a rewarded video with its
// countdown and a skip button. Drawn over the scene; while a full-screen ad shows,
// the pointer belongs to it and the game sees no presses. A tap on an ad itself
// (a banner strip, the card of a full-screen ad) is the ad's click: it is reported
// as the network reports clicks, and nothing is opened.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/sdl/text_cache.hpp"
#include "platform/input.hpp"

namespace crumb::sdl {

class AdOverlay {
public:
    enum class Button { Close, Skip };

    // `picture` is the letterboxed camera picture the banners sit in.
    void draw(SDL_Renderer* renderer, TextCache& text, const VisibleAds& ads, int width, int height,
              const SDL_Rect& picture);
    // The button under a point (renderer pixels, y down) of the frame drawn last.
    std::optional<Button> hit(int x, int y) const;
    // The banner strip under a point, as its index in VisibleAds::banners.
    std::optional<std::size_t> banner_at(int x, int y) const;
    bool fullscreen_shown() const { return m_fullscreen; }
    // Gives the ads what the pointer does to them, as the frame drawn last shows
    // them, and true when the press is theirs: then the game sees the pointer
    // resting. `height` is the drawing area's, for the pointer's y-up position.
    bool take_pointer(SimulatedAdNetworks& ads, PointerState& pointer, int height);

private:
    void draw_banner(SDL_Renderer* r, TextCache& text, const VisibleBanner& b,
                     const SDL_Rect& picture);
    void draw_fullscreen(SDL_Renderer* r, TextCache& text, const VisibleFullscreen& f, int width,
                         int height);

    bool m_fullscreen = false;
    std::optional<SDL_Rect> m_close;
    std::optional<SDL_Rect> m_skip;
    std::optional<SDL_Rect> m_card;  // the full-screen ad's picture
    std::vector<SDL_Rect> m_banners;
    bool m_press_on_banner = false;  // a press that began on a banner, until released
};

}  // namespace crumb::sdl
