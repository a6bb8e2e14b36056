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

}  // namespace crumb::sdl
