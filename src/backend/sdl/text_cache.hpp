#pragma once
// Labels as textures, rendered white with SDL_ttf at their pixel size and tinted
// when drawn. A label is rendered once per text and size and kept while in use.

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "backend/sdl/sdl_handles.hpp"

namespace crumb::sdl {

class TextCache {
public:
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
    bool has_font() const { return m_font != nullptr; }
    std::size_t labels() const { return m_labels.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        unsigned long last_used = 0;
    };
    SDL_Renderer* m_renderer;
    FontPtr m_font;
    int m_font_size = 0;
    unsigned long m_frame = 0;
    std::map<std::tuple<std::string, int, int>, Entry> m_labels;
};

}  // namespace crumb::sdl
