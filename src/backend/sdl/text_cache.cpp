/*
 * Turns strings into white textures and keeps them in a map keyed by text, pixel size and wrap
 * width. A lookup that misses picks the font slot for the text's script, sets that font's size,
 * renders one line or a wrapped block to a surface, and uploads it. A successful lookup stamps its
 * entry with the current frame; end_frame() moves the frame on and drops stale entries. Callers
 * get a borrowed texture pointer, which dies with its entry.
 */
#include "backend/sdl/text_cache.hpp"

#include <algorithm>
#include <vector>

#include "backend/sdl/text_wrap.hpp"

namespace crumb::sdl {

namespace {

struct ScriptFont {
    const char* file;
    long face;           // in a font collection
    const char* script;  // ISO 15924, for shaping; null: SDL_ttf's default
    bool right_to_left;
};

// By TextScript. The Noto CJK collection holds the Japanese face first and the
// Simplified Chinese one third.
ScriptFont script_font(TextScript script, const std::string& latin) {
    switch (script) {
        case TextScript::Arabic:
            return {CRUMB_FONT_ARABIC, 0, "Arab", true};
        case TextScript::Devanagari:
            return {CRUMB_FONT_DEVANAGARI, 0, "Deva", false};
        case TextScript::Japanese:
            return {CRUMB_FONT_CJK, 0, nullptr, false};
        case TextScript::Chinese:
            return {CRUMB_FONT_CJK, 2, nullptr, false};
        case TextScript::Latin:
            break;
    }
    // The file name is borrowed from the caller's string, so the result must not outlive it.
    return {latin.c_str(), 0, nullptr, false};
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

// Wrapped lines one under the other, each centred. SDL_ttf's own wrapping breaks
// Chinese and Japanese anywhere (a comma may start a line), and spaces lines by the
// font's full height, which Noto's Arabic makes half as tall again as the text.
SurfacePtr render_lines(TTF_Font* font, const std::string& text, int pixel_size, int width) {
    const TextScript script = text_script(text);
    const bool between = script == TextScript::Japanese || script == TextScript::Chinese;
    const auto lines = wrap_text(text, width, between, [font](std::string_view piece) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(piece).c_str(), &w, &h);
        return w;
    });
    std::vector<SurfacePtr> rendered;
    int widest = 1;
    for (const std::string& line : lines) {
        // A blank line keeps a null entry, so that the index still gives the row.
        rendered.emplace_back(line.empty() ? nullptr
                                           : TTF_RenderUTF8_Blended(font, line.c_str(), kWhite));
        if (rendered.back()) widest = std::max(widest, rendered.back()->w);
    }
    // At most 1.3 times the pixel size, rounded: 15 gives (195 + 5) / 10 = 20. The last line still
    // gets the font's full height.
    const int step = std::min(TTF_FontLineSkip(font), (pixel_size * 13 + 5) / 10);
    const int height = TTF_FontHeight(font) + step * static_cast<int>(lines.size() - 1);
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, widest, std::max(height, 1), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    // Transparent white, not black: blending white text over it leaves the colour white at soft
    // edges, so the tint stays even.
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) continue;
        SDL_Rect at{(widest - rendered[i]->w) / 2, step * static_cast<int>(i), rendered[i]->w,
                    rendered[i]->h};
        // Rows may overlap when the step is less than the font's height; blending keeps the tails
        // of the row above, which a plain copy would wipe out.
        SDL_SetSurfaceBlendMode(rendered[i].get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(rendered[i].get(), nullptr, out.get(), &at);
    }
    return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string font_file)
    : m_renderer(renderer), m_font_file(std::move(font_file)) {
    font_for({});  // the Latin font, at once: has_font() tells whether labels draw
}

TextCache::Font* TextCache::font_for(const std::string& text) {
    const TextScript script = text_script(text);
    Font& f = m_fonts[static_cast<std::size_t>(script)];
    // The flag is set only once the library is up, so an earlier call can be repeated, while a
    // file that fails to open is not tried again for each label.
    if (!f.tried && TTF_WasInit()) {  // the backend opens the font library
        f.tried = true;
        const ScriptFont how = script_font(script, m_font_file);
        f.font.reset(TTF_OpenFontIndex(how.file, 32, how.face));
        if (f.font) {
            f.size = 32;
            TTF_SetFontWrappedAlign(f.font.get(), TTF_WRAPPED_ALIGN_CENTER);
            if (how.script) TTF_SetFontScriptName(f.font.get(), how.script);
            if (how.right_to_left) TTF_SetFontDirection(f.font.get(), TTF_DIRECTION_RTL);
        }
    }
    if (f.font) return &f;
    return m_fonts[0].font ? &m_fonts[0] : nullptr;
}

// Checks against the font that font_for() returns, so possibly the Latin one standing in. Newlines
// are not looked up; with no font at all, the first other character is the answer.
char32_t TextCache::missing_glyph(const std::string& text) {
    Font* f = font_for(text);
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = next_code_point(text, at);
        if (c == '\n') continue;
        if (!f || !TTF_GlyphIsProvided32(f->font.get(), static_cast<Uint32>(c))) return c;
    }
    return 0;
}

TextCache::Label TextCache::get(const std::string& text, int pixel_size, int wrap_width) {
    if (text.empty() || pixel_size < 1) return {};
    // Capped before the key is made, so that sizes 1200 and 1500 share one entry.
    pixel_size = std::min(pixel_size, 1000);
    auto key = std::make_tuple(text, pixel_size, wrap_width);
    auto it = m_labels.find(key);
    if (it == m_labels.end()) {
        Font* f = font_for(text);
        if (!f) return {};
        TTF_Font* font = f->font.get();
        // All sizes of a script share one font, so it may still have the size of another label.
        // The new size is noted only on success, so a failed change is tried again.
        if (f->size != pixel_size && TTF_SetFontSize(font, pixel_size) == 0) f->size = pixel_size;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        SurfacePtr surface = wrap_width > 0 && (w > wrap_width || text.find('\n') != text.npos)
                                 ? render_lines(font, text, pixel_size, wrap_width)
                                 : SurfacePtr(TTF_RenderUTF8_Blended(font, text.c_str(), kWhite));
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
    // Counted up before the test below: a label last used in frame 10 stays until the counter
    // reaches 41, since 10 + 30 < 40 is false.
    ++m_frame;
    // A counter that changes every frame would otherwise keep every value it showed.
    std::erase_if(m_labels, [&](const auto& kv) { return kv.second.last_used + 30 < m_frame; });
}

}  // namespace crumb::sdl
