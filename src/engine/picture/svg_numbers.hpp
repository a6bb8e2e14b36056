#pragma once
// The numbers of SVG attributes, read as a tolerant SVG reader reads them: lists
// separated by spaces or commas, lengths with units, transforms and path data.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace crumb::picture {

// Every number in `text` wherever one starts (digits, a sign or a point before a
// digit); a number too large for a double reads as infinity.
std::vector<double> numbers_in(std::string_view text);

// A length with an optional unit, in picture units: px, pt, pc, mm, cm, in, em and ex
// (by `font_size`), % (of `percent_of`). Nothing when it does not start with a number.
std::optional<double> length_in_units(std::string_view text, double font_size, double percent_of);

// An affine map [a b c d e f]: x' = a x + c y + e, y' = b x + d y + f.
using Matrix = std::array<double, 6>;
constexpr Matrix kIdentity{1, 0, 0, 1, 0, 0};
Matrix multiply(const Matrix& outer, const Matrix& inner);
// The transform list of a transform attribute; a malformed entry is left out, as
// the rasteriser leaves it out.
Matrix parse_transform(std::string_view text);
// How much the map stretches a length at most, and on average as the rasteriser
// scales stroke widths and dashes.
double largest_stretch(const Matrix& m);
double average_stretch(const Matrix& m);

struct Box {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    bool empty = true;
    void add(double x, double y);
    void add(double x, double y, double radius);
};

// What path data reaches: the box of every point and control point (arcs with
// their radius), a length at least that of the drawn line, the points and curves.
struct PathReach {
    Box box;
    double length = 0;
    double points = 0;
    double curves = 0;
};
PathReach walk_path(std::string_view d);
// The same for a points list of <polyline> or <polygon>.
PathReach walk_points(std::string_view points, bool closed);

}  // namespace crumb::picture
