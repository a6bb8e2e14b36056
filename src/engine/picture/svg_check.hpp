#pragma once
// The check every picture passes before it reaches the rasteriser. The SVG text is
// read with a real XML parser (expat) and written out again in a plain form the
// rasteriser's own small parser reads the same way, so what was checked is what gets
// drawn. Refused: what would crash, hang, over-read, draw nothing or ask for more
// memory than a screen's worth of pixels. Mended on the way: a gradient with one
// stop becomes that stop's plain colour; width and height that disagree with the
// viewBox give way to it.

#include <cstddef>
#include <string>
#include <string_view>

namespace crumb::picture {

struct Limits {
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxElements = 20000;
    // Any number in the picture, in its own units.
    static constexpr double kMaxNumber = 100000;
    // The smallest size of a picture, in its own units.
    static constexpr double kMinSize = 0.001;
    // How far drawing may reach outside the viewBox, in viewBox sizes.
    static constexpr double kMaxReach = 64;
    // Dashes a picture may cut its strokes into.
    static constexpr double kMaxDashes = 20000;
    // Points the rounded joins and caps of all strokes may take, at the largest raster.
    static constexpr double kMaxStrokeWork = 4e6;
    // The largest raster, in pixels a side and in pixels in all.
    static constexpr int kMaxSide = 4096;
    static constexpr double kMaxPixels = 3840.0 * 2160.0;
};

struct CheckedPicture {
    bool ok = false;
    // When refused: where ("line 12, <path>") and what ("y2 1e+39 is beyond ...").
    std::string place;
    std::string problem;
    // The picture as the rasteriser gets it (only when ok).
    std::string text;
    // The viewBox's size (its width and height when it has no viewBox); 0 when unknown.
    float width = 0;
    float height = 0;
    // The root's width and height draw the viewBox out of shape; they were dropped.
    bool size_disagrees = false;

    // "line 12, <path>: problem"
    std::string message() const { return place.empty() ? problem : place + ": " + problem; }
};

CheckedPicture check_svg(std::string_view text);

// The raster size for drawing a picture of `width` x `height` units at `scale`
// pixels a unit, within the limits above; never below 1 x 1.
struct RasterSize {
    int w = 1;
    int h = 1;
};
RasterSize raster_size(float width, float height, float scale);

}  // namespace crumb::picture
