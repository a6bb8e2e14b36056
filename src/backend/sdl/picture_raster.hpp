#pragma once
// A picture file on its way to the rasteriser: read, checked, and drawn at a size.

#include <string>

#include "backend/sdl/sdl_handles.hpp"
#include "engine/picture/svg_check.hpp"

namespace crumb::sdl {

struct PictureText {
    std::string text;     // what the rasteriser gets; empty when the picture is refused
    std::string problem;  // why it is refused: "line 3, <path>: ..."
    std::string warning;  // drawn, but worth a word
};

PictureText read_picture(const std::string& path);

// The checked text drawn into a surface of `size`, the picture fitted to it; null
// when the rasteriser fails.
SurfacePtr rasterise_picture(const std::string& checked_text, picture::RasterSize size);

// The same picture made a band of rows at a time (a large one, over several frames):
// the bands together are what rasterise_picture makes.
class BandedRaster {
public:
    BandedRaster(const std::string& checked_text, picture::RasterSize size);
    // False once the picture cannot be made (then take() is null).
    bool ok() const { return m_surface != nullptr; }
    bool done() const { return !m_surface || m_next >= m_surface->h; }
    // Makes the next `rows` rows; false when the rasteriser fails.
    bool next_band(int rows);
    SurfacePtr take() { return std::move(m_surface); }

private:
    const std::string& m_text;
    picture::RasterSize m_size;
    double m_box[4] = {0, 0, 1, 1};
    double m_scale = 1;
    std::size_t m_box_at = 0, m_box_end = 0;
    int m_next = 0;
    SurfacePtr m_surface;
};

}  // namespace crumb::sdl
