#pragma once
// Pictures and sounds named by the content. The engine owns them for the whole run;
// components hold plain pointers, and a null pointer means "none".

#include <string>

namespace crumb {

// A picture's own units (its SVG's) per world unit: the content store sizes sprites
// by it, the renderer draws them back at it.
inline constexpr float kPictureUnitsPerWorldUnit = 100;

struct Sprite {
    std::string name;  // file name without extension, as the content names it
    std::string path;  // absolute path of the SVG file
    float width = 1;   // size in world units (kPictureUnitsPerWorldUnit)
    float height = 1;
};

struct AudioClip {
    std::string name;
    std::string path;
};

}  // namespace crumb
