/*
 * Turns an SVG file into pixels in two stages. Reading yields either text that passed the check or
 * a reason for refusal, and only that text goes on to the rasteriser. Drawing is done in one go or
 * in bands, where each band is the same text with its viewBox narrowed to a few rows, rasterised
 * separately and copied into one shared surface.
 */
#include "backend/sdl/picture_raster.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/sdl/bounded_read.hpp"

namespace crumb::sdl {

PictureText read_picture(const std::string& path) {
    PictureText out;
    std::optional<std::string> text = read_at_most(path, picture::Limits::kMaxBytes);
    if (!text) {
        out.problem = "cannot be read";
        return out;
    }
    picture::CheckedPicture checked = picture::check_svg(*text);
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
    // The stream reads the string's own memory without copying it, and the loader leaves it open,
    // so it is closed here whether or not loading worked.
    SDL_RWops* rw = SDL_RWFromConstMem(checked_text.data(), static_cast<int>(checked_text.size()));
    if (!rw) return {};
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, size.w, size.h));
    SDL_RWclose(rw);
    return surface;
}

}  // namespace crumb::sdl

namespace crumb::sdl {

namespace {
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
}  // namespace

// Every early return leaves the surface null, so ok() is false and done() true from the start. The
// text is held by reference and must outlive this object.
BandedRaster::BandedRaster(const std::string& checked_text, picture::RasterSize size)
    : m_text(checked_text), m_size(size) {
    // The checked text's picture element ends with its size, always in this form:
    //   viewBox="X Y W H" width="W" height="H">
    // A band is the same picture with the viewBox of the band's rows alone.
    const char* key = " viewBox=\"";
    m_box_at = checked_text.find(key);
    if (m_box_at == std::string::npos) return;
    m_box_end = checked_text.find("\">", m_box_at);
    if (m_box_end == std::string::npos) return;
    const char* p = checked_text.c_str() + m_box_at + std::strlen(key);
    for (double& v : m_box) {
        char* next = nullptr;
        v = std::strtod(p, &next);
        if (next == p) return;
        p = next;
    }
    // Written as negations so that NaN is refused along with zero and negative sizes, before the
    // divisions below.
    if (!(m_box[2] > 0) || !(m_box[3] > 0)) return;
    // The scale and the size the rasteriser gives the whole picture.
    m_scale =
        std::min(static_cast<double>(static_cast<float>(size.w) / static_cast<float>(m_box[2])),
                 static_cast<double>(static_cast<float>(size.h) / static_cast<float>(m_box[3])));
    // A 200 by 100 box asked for at 400 by 300 gets scale 2 and a 400 by 200 surface.
    const int w =
        static_cast<int>(std::ceil(static_cast<float>(m_box[2]) * static_cast<float>(m_scale)));
    const int h =
        static_cast<int>(std::ceil(static_cast<float>(m_box[3]) * static_cast<float>(m_scale)));
    m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

bool BandedRaster::next_band(int rows) {
    if (done()) return ok();
    rows = std::min(rows, m_surface->h - m_next);
    // At scale 2 with the box starting at y 0, 64 rows from row 64 cover 32 units from y 32.
    const double top = m_box[1] + m_next / m_scale, height = rows / m_scale;
    std::string band = m_text.substr(0, m_box_at);
    band += " viewBox=\"" + number(m_box[0]) + " " + number(top) + " " + number(m_box[2]) + " " +
            number(height) + "\" width=\"" + number(m_box[2]) + "\" height=\"" + number(height) +
            "\"";
    // Resumes at the ">" that closes the picture element, since m_box_end is the quote before it.
    band.append(m_text, m_box_end + 1, std::string::npos);
    SurfacePtr part = rasterise_picture(band, {m_surface->w, rows});
    if (!part) {
        m_surface.reset();
        return false;
    }
    // Rounding may make the part differ from the size asked for, so only what both surfaces hold
    // is copied.
    const int copied = std::min(rows, part->h);
    const int bytes = std::min(part->w, m_surface->w) * 4;
    SDL_LockSurface(part.get());
    SDL_LockSurface(m_surface.get());
    for (int y = 0; y < copied; ++y)
        std::memcpy(static_cast<Uint8*>(m_surface->pixels) + (m_next + y) * m_surface->pitch,
                    static_cast<const Uint8*>(part->pixels) + y * part->pitch,
                    static_cast<std::size_t>(bytes));
    SDL_UnlockSurface(m_surface.get());
    SDL_UnlockSurface(part.get());
    m_next += rows;
    return true;
}

}  // namespace crumb::sdl
