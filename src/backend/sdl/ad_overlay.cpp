/*
 * Draws sample banners and the full-screen ad with SDL and routes presses to them. Each draw()
 * rebuilds the rectangles of whatever can be pressed, and take_pointer() tests against them, so
 * input follows the picture last drawn. With a full-screen ad drawn, the game gets no pointer
 * input; otherwise only a press begun on a banner is withheld, up to its release. Banner
 * rectangles keep the order of ads.banners, which is the index click_banner() expects.
 */
#include "backend/sdl/ad_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace crumb::sdl {

namespace {

struct Rgba {
    Uint8 r, g, b, a = 255;
};

void fill(SDL_Renderer* r, const SDL_Rect& rect, Rgba c) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
}

// The rings go inwards, so the outline stays within the rectangle: 100 by 50 at thickness 2 draws
// that ring and one of 96 + 2 by 46 + 2. The blend mode is not set here but carries over from an
// earlier fill().
void outline(SDL_Renderer* r, const SDL_Rect& rect, Rgba c, int thickness) {
    for (int i = 0; i < thickness; ++i) {
        SDL_Rect ring{rect.x + i, rect.y + i, rect.w - 2 * i, rect.h - 2 * i};
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderDrawRect(r, &ring);
    }
}

// A label centred on (cx, cy) in the given colour.
void label(SDL_Renderer* r, TextCache& text, const std::string& words, int px, int cx, int cy,
           Rgba c) {
    TextCache::Label l = text.get(words, px);
    if (!l.texture) return;
    // The cache is asked by words and size only, so the colour is applied to the texture before
    // each copy.
    SDL_SetTextureColorMod(l.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(l.texture, c.a);
    SDL_Rect at{cx - l.width / 2, cy - l.height / 2, l.width, l.height};
    SDL_RenderCopy(r, l.texture, nullptr, &at);
}

Rgba network_colour(AdNetworkId n) {
    switch (n) {
        case AdNetworkId::Admob:
            return {66, 133, 244};
        case AdNetworkId::Fb:
            return {59, 89, 152};
        case AdNetworkId::Vidnet:
            return {34, 160, 107};
    }
    return {90, 90, 90};
}

const char* network_name(AdNetworkId n) {
    switch (n) {
        case AdNetworkId::Admob:
            return "Admob";
        case AdNetworkId::Fb:
            return "FB";
        case AdNetworkId::Vidnet:
            return "Vidnet";
    }
    return "";
}

bool inside(const SDL_Rect& r, int x, int y) {
    // Right and bottom edges are excluded: a rectangle at x 10 and 5 wide takes 10 to 14, so
    // adjoining rectangles never both match.
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace

void AdOverlay::draw(SDL_Renderer* renderer, TextCache& text, const VisibleAds& ads, int width,
                     int height, const SDL_Rect& picture) {
    // Cleared first, so that a button or banner from the previous frame cannot be hit once its ad
    // has gone.
    m_close.reset();
    m_skip.reset();
    m_card.reset();
    m_banners.clear();
    m_fullscreen = ads.fullscreen.has_value();
    for (const VisibleBanner& b : ads.banners) draw_banner(renderer, text, b, picture);
    if (ads.fullscreen) draw_fullscreen(renderer, text, *ads.fullscreen, width, height);
}

void AdOverlay::draw_banner(SDL_Renderer* r, TextCache& text, const VisibleBanner& b,
                            const SDL_Rect& picture) {
    // Banner sizes are in density-independent pixels of a phone 800 high in landscape.
    const float dp = static_cast<float>(picture.h) / 800.0f * 1.6f;
    // With a picture 800 pixels high dp is 1.6, so a banner of height 50 becomes 80 pixels and the
    // 320 wide strip 512. The minimum of 8 keeps it visible in a tiny window.
    const int h = std::max(8, static_cast<int>(std::lround(b.height * dp)));
    const int w =
        b.full_width ? picture.w : std::min(picture.w, static_cast<int>(std::lround(320 * dp)));
    int x = picture.x + (picture.w - w) / 2;
    if (!b.full_width && b.horizontal < 0) x = picture.x;
    if (!b.full_width && b.horizontal > 0) x = picture.x + picture.w - w;
    // Placed against the game picture, not the window, so a banner stays off any border around the
    // picture.
    const int y = b.top ? picture.y : picture.y + picture.h - h;
    SDL_Rect strip{x, y, w, h};
    m_banners.push_back(strip);
    fill(r, strip, {255, 255, 255, 235});
    outline(r, strip, network_colour(b.network), 2);
    SDL_Rect badge{x + 4, y + 4, std::max(12, h - 8), h - 8};
    fill(r, badge, network_colour(b.network));
    label(r, text, "Ad", std::max(8, h / 3), badge.x + badge.w / 2, badge.y + badge.h / 2,
          {255, 255, 255});
    // Shifted right by half the badge's width to centre the caption in roughly the space beside
    // the badge.
    label(r, text, std::string("Sample banner - ") + network_name(b.network),
          std::max(8, h * 2 / 5), x + w / 2 + badge.w / 2, y + h / 2, {60, 60, 60});
}

void AdOverlay::draw_fullscreen(SDL_Renderer* r, TextCache& text, const VisibleFullscreen& f,
                                int width, int height) {
    fill(r, {0, 0, width, height}, {20, 20, 30, 235});
    // The layout scales with the shorter window side: 1280 by 720 gives a unit of 36 and a card of
    // 576 by 360.
    const int unit = std::max(8, std::min(width, height) / 20);
    const Rgba colour = network_colour(f.network);
    SDL_Rect card{width / 2 - 8 * unit, height / 2 - 5 * unit, 16 * unit, 10 * unit};
    m_card = card;
    fill(r, card, colour);
    outline(r, card, {255, 255, 255}, std::max(2, unit / 8));
    label(r, text, f.video ? "Sample video ad" : "Sample ad", unit * 3 / 2, width / 2,
          card.y + card.h / 2 - unit, {255, 255, 255});
    label(r, text, network_name(f.network), unit, width / 2, card.y + card.h / 2 + unit,
          {235, 240, 255});

    if (f.video) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, f.seconds_left)));
        label(r, text, "Reward in " + std::to_string(seconds), unit, width / 2,
              card.y + card.h + unit, {255, 255, 255});
        SDL_Rect skip{width - 6 * unit, height - 3 * unit, 5 * unit, 2 * unit};
        fill(r, skip, {255, 255, 255, 230});
        label(r, text, "Skip", unit, skip.x + skip.w / 2, skip.y + skip.h / 2, {40, 40, 40});
        // One draw sets either the skip or the close rectangle, so hit() can offer only the button
        // that is on screen.
        m_skip = skip;
    } else {
        SDL_Rect close{width - 3 * unit, unit, 2 * unit, 2 * unit};
        fill(r, close, {255, 255, 255, 230});
        label(r, text, "X", unit, close.x + close.w / 2, close.y + close.h / 2, {40, 40, 40});
        m_close = close;
    }
}

std::optional<AdOverlay::Button> AdOverlay::hit(int x, int y) const {
    if (m_close && inside(*m_close, x, y)) return Button::Close;
    if (m_skip && inside(*m_skip, x, y)) return Button::Skip;
    return std::nullopt;
}

std::optional<std::size_t> AdOverlay::banner_at(int x, int y) const {
    // Drawn in order, so a later strip lies over an earlier one.
    for (std::size_t i = m_banners.size(); i-- > 0;)
        if (inside(m_banners[i], x, y)) return i;
    return std::nullopt;
}

bool AdOverlay::take_pointer(SimulatedAdNetworks& ads, PointerState& pointer, int height) {
    const int x = static_cast<int>(pointer.position.x);
    // The pointer counts y from the bottom and the rectangles from the top: in a window 720 high,
    // pointer y 700 becomes 20.
    const int y = static_cast<int>(static_cast<float>(height) - pointer.position.y);
    if (m_fullscreen) {
        if (pointer.pressed) {
            // Buttons are tried before the card, so a press where they overlap closes or skips the
            // ad and does not count as a click on it.
            if (auto button = hit(x, y)) {
                if (*button == Button::Close)
                    ads.close_fullscreen();
                else
                    ads.skip_video();
            } else if (m_card && inside(*m_card, x, y)) {
                ads.click_fullscreen();
            }
        }
    } else {
        // A banner lies over the game: a press on it is the banner's to the end.
        if (pointer.pressed) {
            if (auto banner = banner_at(x, y)) {
                ads.click_banner(*banner);
                m_press_on_banner = true;
            }
        }
        if (!m_press_on_banner) return false;
        // Tested after the press above, so a press and release within one frame are still taken
        // from the game, and the next frame starts free.
        if (pointer.released || !pointer.held) m_press_on_banner = false;
    }
    // The caller's pointer is overwritten, so what the game reads afterwards is the resting state.
    // Under a full-screen ad this happens on every call, pressed or not.
    pointer = resting(pointer);
    return true;
}

}  // namespace crumb::sdl
