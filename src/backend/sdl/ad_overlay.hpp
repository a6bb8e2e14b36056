#pragma once
// What a player sees of the simulated ad networks: banner strips at their places,
// a full-screen interstitial with a close button, a rewarded video with its
// countdown and a skip button. Drawn over the scene; while a full-screen ad shows,
// the pointer belongs to it and the game sees no presses.

#include <SDL.h>

#include <optional>

#include "backend/sdl/text_cache.hpp"
#include "engine/ads/simulated_ads.hpp"

namespace crumb::sdl {

class AdOverlay {
public:
    enum class Button { Close, Skip };

    // `picture` is the letterboxed camera picture the banners sit in.
    void draw(SDL_Renderer* renderer, TextCache& text, const VisibleAds& ads, int width, int height,
              const SDL_Rect& picture);
    // The button under a point (renderer pixels, y down) of the frame drawn last.
    std::optional<Button> hit(int x, int y) const;
    bool fullscreen_shown() const { return m_fullscreen; }

private:
    void draw_banner(SDL_Renderer* r, TextCache& text, const VisibleBanner& b,
                     const SDL_Rect& picture);
    void draw_fullscreen(SDL_Renderer* r, TextCache& text, const VisibleFullscreen& f, int width,
                         int height);

    bool m_fullscreen = false;
    std::optional<SDL_Rect> m_close;
    std::optional<SDL_Rect> m_skip;
};

}  // namespace crumb::sdl
