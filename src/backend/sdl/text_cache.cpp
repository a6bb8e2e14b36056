/*
 * Renders a label on its first request and afterwards hands out the stored texture, keyed by text,
 * pixel size and wrap width. One font object serves all sizes and is resized only on a miss. Label
 * holds a borrowed texture pointer, which end_frame() and clear() can invalidate.
 */
#include "backend/sdl/text_cache.hpp"

#include <algorithm>

namespace crumb::sdl {

TextCache::TextCache(SDL_Renderer* renderer, std::string font_file) : m_renderer(renderer) {
    // The font library must be running before construction; otherwise m_font stays null for good
    // and get() returns empty labels.
    if (!TTF_WasInit()) return;  // the backend opens the font library
    m_font.reset(TTF_OpenFont(font_file.c_str(), 32));
    if (m_font) {
        m_font_size = 32;
        TTF_SetFontWrappedAlign(m_font.get(), TTF_WRAPPED_ALIGN_CENTER);
    }
}

TextCache::Label TextCache::get(const std::string& text, int pixel_size, int wrap_width) {
    if (!m_font || text.empty() || pixel_size < 1) return {};
    pixel_size = std::min(pixel_size, 1000);
    auto key = std::make_tuple(text, pixel_size, wrap_width);
    auto it = m_labels.find(key);
    if (it == m_labels.end()) {
        // m_font_size follows the font only on success, so a failed resize is tried again at the
        // next miss.
        if (m_font_size != pixel_size && TTF_SetFontSize(m_font.get(), pixel_size) == 0)
            m_font_size = pixel_size;
        int w = 0, h = 0;
        TTF_SizeUTF8(m_font.get(), text.c_str(), &w, &h);
        const SDL_Color white{255, 255, 255, 255};
        SurfacePtr surface(wrap_width > 0 && w > wrap_width
                               ? TTF_RenderUTF8_Blended_Wrapped(m_font.get(), text.c_str(), white,
                                                                static_cast<Uint32>(wrap_width))
                               : TTF_RenderUTF8_Blended(m_font.get(), text.c_str(), white));
        if (!surface) return {};
        TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!texture) return {};
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        it = m_labels.emplace(key, Entry{std::move(texture), surface->w, surface->h, 0}).first;
    }
    it->second.last_used = m_frame;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void TextCache::end_frame() {
    ++m_frame;
    // A counter that changes every frame would otherwise keep every value it showed.
    std::erase_if(m_labels, [&](const auto& kv) { return kv.second.last_used + 30 < m_frame; });
}

}  // namespace crumb::sdl
