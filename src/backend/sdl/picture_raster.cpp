#include "backend/sdl/picture_raster.hpp"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

namespace crumb::sdl {

PictureText read_picture(const std::string& path) {
    PictureText out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.problem = "cannot be read";
        return out;
    }
    // One byte past the limit is enough to refuse it.
    std::string text(picture::Limits::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    picture::CheckedPicture checked = picture::check_svg(text);
    if (!checked.ok) {
        out.problem = checked.message();
        return out;
    }
    if (checked.size_disagrees)
        out.warning = "its width and height disagree with its viewBox; it is drawn by the viewBox";
    out.text = std::move(checked.text);
    return out;
}

SurfacePtr rasterise_picture(const std::string& checked_text, picture::RasterSize size) {
    SDL_RWops* rw = SDL_RWFromConstMem(checked_text.data(), static_cast<int>(checked_text.size()));
    if (!rw) return {};
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, size.w, size.h));
    SDL_RWclose(rw);
    return surface;
}

}  // namespace crumb::sdl
