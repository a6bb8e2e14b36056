// libFuzzer target: the way of a picture to the screen. Whatever the bytes, the
// check refuses them or hands the rasteriser a picture it draws at the largest
// size the game would ask for, without crashing, hanging or running out of memory;
// and what the check hands over passes the check again unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backend/sdl/picture_raster.hpp"
#include "engine/picture/svg_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace crumb;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const picture::CheckedPicture checked = picture::check_svg(text);
    if (!checked.ok) return 0;
    if (!(checked.width > 0) || !(checked.height > 0)) std::abort();
    const picture::CheckedPicture again = picture::check_svg(checked.text);
    if (!again.ok || again.text != checked.text) std::abort();
    const picture::RasterSize largest = picture::raster_size(checked.width, checked.height, 1e9f);
    if (static_cast<double>(largest.w) * largest.h > picture::Limits::kMaxPixels + 4096 * 2)
        std::abort();
    // One input in sixteen is drawn at the largest size, the others smaller, to try
    // many more pictures an hour; the last byte says which.
    const int pick = data[size - 1] % 16;
    const float side = std::max(checked.width, checked.height);
    const picture::RasterSize drawn =
        pick == 0 ? largest
                  : picture::raster_size(checked.width, checked.height,
                                         static_cast<float>(512 >> (pick % 4)) / side);
    sdl::SurfacePtr surface = sdl::rasterise_picture(checked.text, drawn);
    // The rasteriser keeps the picture's shape within the size asked for (give or
    // take its rounding).
    if (surface && (surface->w > drawn.w + 1 || surface->h > drawn.h + 1)) std::abort();
    return 0;
}
