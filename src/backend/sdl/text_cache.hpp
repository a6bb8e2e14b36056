#pragma once
// Labels as textures, rendered white with SDL_ttf at their pixel size and tinted
// when drawn. A label is rendered once per text and size and kept while in use.
// Each label is drawn with the font of its writing system (text_script.hpp),
// Arabic from right to left.

#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "backend/sdl/sdl_handles.hpp"
#include "backend/sdl/text_script.hpp"

namespace crumb::sdl {

class TextCache {
public:
    // `font_file` draws Latin, Greek and Cyrillic; the other writing systems'
    // fonts open when a label first needs them.
    TextCache(SDL_Renderer* renderer, std::string font_file);

    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // The text at `pixel_size`, wrapped (centred) at `wrap_width` pixels when it is
    // wider than that and wrap_width > 0. An empty label when there is no font.
    Label get(const std::string& text, int pixel_size, int wrap_width = 0);
    // Drops labels not used in the last few frames.
    void end_frame();
    void clear() { m_labels.clear(); }
    bool has_font() const { return m_fonts[0].font != nullptr; }
    std::size_t labels() const { return m_labels.size(); }
    // The first character of `text` that the font it is drawn with lacks (it
    // would show as a box), or 0 when it has them all.
    char32_t missing_glyph(const std::string& text);

private:
    struct Font {
        FontPtr font;
        int size = 0;
        bool tried = false;
    };
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        unsigned long last_used = 0;
    };
    // The font for the text's writing system (the Latin one when its own is
    // missing), or null when there is none at all.
    Font* font_for(const std::string& text);

    SDL_Renderer* m_renderer;
    std::string m_font_file;
    std::array<Font, 5> m_fonts;  // by TextScript
    unsigned long m_frame = 0;
    std::map<std::tuple<std::string, int, int>, Entry> m_labels;
};

}  // namespace crumb::sdl
