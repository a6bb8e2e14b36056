/*
 * Turns attribute text into numbers for measuring a picture: plain lists, lengths, transforms, and
 * the extent of paths and point lists. The small readers share one pattern: they take the text and
 * an index by reference and move the index past what they read, so callers can chain them. On top
 * of them the public functions fill a vector, a Matrix or a PathReach and keep nothing between
 * calls. Malformed text raises no error: it is skipped, gives no value, or ends the walk with what
 * was gathered so far.
 */
#include "engine/picture/svg_numbers.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/std_compat.hpp"

namespace crumb::picture {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Needs i inside the text. Looks up to two characters ahead, so that a lone sign or point is no
// number: "-.5" passes, "-." and "-x" do not.
bool starts_number(std::string_view s, std::size_t i) {
    char c = s[i];
    if (is_digit(c)) return true;
    char next = i + 1 < s.size() ? s[i + 1] : '\0';
    if (c == '.') return is_digit(next);
    if (c == '+' || c == '-') {
        char after = i + 2 < s.size() ? s[i + 2] : '\0';
        return is_digit(next) || (next == '.' && is_digit(after));
    }
    return false;
}

// Reads the number at s[i] (starts_number holds) and moves i past it.
double read_number_at(std::string_view s, std::size_t& i) {
    // The sign is taken off first because from_chars accepts no leading plus, and goes back on at
    // the end: "-1e999" becomes minus infinity.
    bool negative = s[i] == '-';
    if (s[i] == '+' || s[i] == '-') ++i;
    double value = 0;
    auto [end, ec] =
        compat::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero; find the end all the same.
        std::size_t j = i;
        while (j < s.size() && (is_digit(s[j]) || s[j] == '.')) ++j;
        bool tiny = false;
        if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
            ++j;
            tiny = j < s.size() && s[j] == '-';
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
            while (j < s.size() && is_digit(s[j])) ++j;
        }
        i = j;
        value = tiny ? 0 : kInfinity;
    } else if (ec != std::errc()) {
        // Moving on even after a failure keeps the loop in numbers_in from standing still.
        ++i;
        return 0;
    } else {
        i = static_cast<std::size_t>(end - s.data());
    }
    return negative ? -value : value;
}

void skip_space(std::string_view s, std::size_t& i) {
    while (i < s.size() && is_space(s[i])) ++i;
}

std::optional<double> next_number(std::string_view s, std::size_t& i) {
    skip_space(s, i);
    if (i >= s.size() || !starts_number(s, i)) return std::nullopt;
    return read_number_at(s, i);
}

// An arc's flag is one digit, and may touch the next number ("a5 5 0 1110 10").
std::optional<double> next_flag(std::string_view s, std::size_t& i) {
    skip_space(s, i);
    // In that example the flags take 1 and 1, which leaves 10 and 10 for the end point;
    // next_number would have swallowed 1110 whole.
    if (i >= s.size() || (s[i] != '0' && s[i] != '1')) return std::nullopt;
    return s[i++] - '0';
}

}  // namespace

// Numbers need no separator: "1.5.5-2" gives 1.5, 0.5 and -2, as each read stops where its number
// cannot go on. Other text is stepped over, so "10px 20" gives 10 and 20.
std::vector<double> numbers_in(std::string_view text) {
    std::vector<double> out;
    for (std::size_t i = 0; i < text.size();) {
        if (starts_number(text, i))
            out.push_back(read_number_at(text, i));
        else
            ++i;
    }
    return out;
}

std::optional<double> length_in_units(std::string_view text, double font_size, double percent_of) {
    std::size_t i = 0;
    std::optional<double> n = next_number(text, i);
    if (!n) return std::nullopt;
    std::string_view unit = text.substr(i);
    while (!unit.empty() && is_space(unit.back())) unit.remove_suffix(1);
    // Pixels, no unit and units not named below keep the factor 1. The absolute ones go by 96 to
    // the inch, so "72pt" gives 96.
    double factor = 1;
    if (unit == "pt")
        factor = 96.0 / 72;
    else if (unit == "pc")
        factor = 16;
    else if (unit == "mm")
        factor = 96 / 25.4;
    else if (unit == "cm")
        factor = 96 / 2.54;
    else if (unit == "in")
        factor = 96;
    else if (unit == "em" || unit == "ex")
        factor = font_size;
    else if (unit == "%")
        factor = percent_of / 100;
    return *n * factor;
}

// The inner map acts on a point first, then the outer one; swapping the arguments changes the
// result.
Matrix multiply(const Matrix& o, const Matrix& m) {
    return {o[0] * m[0] + o[2] * m[1],        o[1] * m[0] + o[3] * m[1],
            o[0] * m[2] + o[2] * m[3],        o[1] * m[2] + o[3] * m[3],
            o[0] * m[4] + o[2] * m[5] + o[4], o[1] * m[4] + o[3] * m[5] + o[5]};
}

// Each entry is multiplied on at the right, so the last one written acts first on a point:
// "translate(10) scale(2)" takes x = 1 to 2 and then to 12.
Matrix parse_transform(std::string_view s) {
    Matrix total = kIdentity;
    std::size_t i = 0;
    while (i < s.size()) {
        skip_space(s, i);
        std::size_t name_start = i;
        while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        std::string_view name = s.substr(name_start, i - name_start);
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
        if (name.empty() || i >= s.size() || s[i] != '(') {
            // A name has already moved i, but without one nothing has; this step keeps a stray
            // character from looping forever.
            if (name.empty()) ++i;
            continue;
        }
        ++i;
        double a[6] = {};
        int n = 0;
        while (n < 6) {
            std::optional<double> v = next_number(s, i);
            if (!v) break;
            a[n++] = *v;
        }
        while (i < s.size() && s[i] != ')') ++i;
        if (i < s.size()) ++i;
        Matrix t = kIdentity;
        const double rad = a[0] * std::numbers::pi / 180;
        if (name == "matrix" && n == 6) {
            t = {a[0], a[1], a[2], a[3], a[4], a[5]};
        } else if (name == "translate" && n >= 1) {
            t = {1, 0, 0, 1, a[0], n > 1 ? a[1] : 0};
        } else if (name == "scale" && n >= 1) {
            t = {a[0], 0, 0, n > 1 ? a[1] : a[0], 0, 0};
        } else if (name == "rotate" && n >= 1) {
            Matrix r{std::cos(rad), std::sin(rad), -std::sin(rad), std::cos(rad), 0, 0};
            // Moves the centre to the origin, turns, and moves it back: "rotate(90, 10, 0)" leaves
            // (10, 0) in place and takes (0, 0) to (10, -10).
            if (n >= 3) {
                t = multiply(multiply(Matrix{1, 0, 0, 1, a[1], a[2]}, r),
                             Matrix{1, 0, 0, 1, -a[1], -a[2]});
            } else {
                t = r;
            }
        } else if (name == "skewX" && n >= 1) {
            t = {1, 0, std::tan(rad), 1, 0, 0};
        } else if (name == "skewY" && n >= 1) {
            t = {1, std::tan(rad), 0, 1, 0, 0};
        } else {
            continue;
        }
        total = multiply(total, t);
    }
    return total;
}

// The larger absolute row sum of the linear part. A turn by 45 degrees gives about 1.41, though it
// stretches nothing.
double largest_stretch(const Matrix& m) {
    return std::max(std::abs(m[0]) + std::abs(m[2]), std::abs(m[1]) + std::abs(m[3]));
}

double average_stretch(const Matrix& m) {
    return (std::hypot(m[0], m[2]) + std::hypot(m[1], m[3])) / 2;
}

void Box::add(double x, double y) {
    add(x, y, 0);
}

void Box::add(double x, double y, double radius) {
    radius = std::abs(radius);
    // The first point replaces the initial zeros; merging with them would pull the origin into
    // every box.
    if (empty) {
        min_x = x - radius;
        max_x = x + radius;
        min_y = y - radius;
        max_y = y + radius;
        empty = false;
        return;
    }
    min_x = std::min(min_x, x - radius);
    max_x = std::max(max_x, x + radius);
    min_y = std::min(min_y, y - radius);
    max_y = std::max(max_y, y + radius);
}

// Each turn of the loop reads either a command letter or one full set of numbers for the current
// command, so "L1 1 2 2" counts two lines. Text it cannot read ends the walk, and the result
// covers what came before.
PathReach walk_path(std::string_view d) {
    PathReach r;
    double x = 0, y = 0, start_x = 0, start_y = 0;
    // The last control point, which a smooth curve mirrors about the current point.
    double ctrl_x = 0, ctrl_y = 0;
    char command = 0;
    std::size_t i = 0;
    auto reach = [&](double px, double py) {
        r.length += std::hypot(px - x, py - y);
        r.box.add(px, py);
    };
    while (true) {
        skip_space(d, i);
        if (i >= d.size()) break;
        if (std::isalpha(static_cast<unsigned char>(d[i]))) {
            command = d[i++];
            if (command == 'Z' || command == 'z') {
                reach(start_x, start_y);
                x = ctrl_x = start_x;
                y = ctrl_y = start_y;
                r.points += 1;
                // Closing takes no numbers, so one that follows without a new letter ends the
                // walk.
                command = 0;
            }
            continue;
        }
        if (!starts_number(d, i) || command == 0) break;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const bool rel = command != upper;
        // Fixed once per set, so that all pairs of a relative curve count from the curve's start,
        // not from each other.
        const double ox = rel ? x : 0, oy = rel ? y : 0;
        int want = 0;
        switch (upper) {
            case 'M':
            case 'L':
            case 'T':
                want = 2;
                break;
            case 'H':
            case 'V':
                want = 1;
                break;
            case 'C':
                want = 6;
                break;
            case 'S':
            case 'Q':
                want = 4;
                break;
            case 'A':
                want = 7;
                break;
            default:
                return r;
        }
        double a[7];
        for (int k = 0; k < want; ++k) {
            bool flag = upper == 'A' && (k == 3 || k == 4);
            std::optional<double> v = flag ? next_flag(d, i) : next_number(d, i);
            // A set cut short is dropped whole: in "L5 5 7" the 7 leaves no trace.
            if (!v) return r;
            a[k] = *v;
        }
        double nx = x, ny = y;
        double next_ctrl_x = x, next_ctrl_y = y;
        switch (upper) {
            case 'M':
                nx = start_x = ox + a[0];
                ny = start_y = oy + a[1];
                r.box.add(nx, ny);
                // Further pairs after a move are lines: "m10 10 5 5" draws from (10, 10) to (15,
                // 15).
                command = rel ? 'l' : 'L';
                x = nx;
                y = ny;
                break;
            case 'L':
            case 'H':
            case 'V':
                nx = upper == 'V' ? x : ox + a[0];
                ny = upper == 'H' ? y : oy + a[upper == 'V' ? 0 : 1];
                reach(nx, ny);
                break;
            case 'C':
            case 'S':
            case 'Q':
            case 'T': {
                double px = x, py = y;
                if (upper == 'S' || upper == 'T') {
                    // With the current point at (10, 0) and the last control point at (5, 5), the
                    // mirrored one is (15, -5). After a command that is no curve both points
                    // coincide, and so does the mirror.
                    px = 2 * x - ctrl_x;
                    py = 2 * y - ctrl_y;
                    reach(px, py);
                }
                const int pairs = want / 2;
                for (int k = 0; k < pairs; ++k) {
                    double cx = ox + a[2 * k], cy = oy + a[2 * k + 1];
                    // Sums the legs from control point to control point, which are never shorter
                    // than the curve: "M0 0 C0 10 10 10 10 0" counts 30.
                    r.length += std::hypot(cx - px, cy - py);
                    r.box.add(cx, cy);
                    if (k + 1 < pairs || upper == 'T') {
                        next_ctrl_x = cx;
                        next_ctrl_y = cy;
                    }
                    // T supplies only its end point, so the next smooth curve must mirror the
                    // control point worked out above, not the pair just read.
                    if (upper == 'T') {
                        next_ctrl_x = px;
                        next_ctrl_y = py;
                    }
                    px = cx;
                    py = cy;
                }
                nx = px;
                ny = py;
                r.curves += 1;
                break;
            }
            case 'A': {
                nx = ox + a[5];
                ny = oy + a[6];
                double chord = std::hypot(nx - x, ny - y);
                double radius = std::max({std::abs(a[0]), std::abs(a[1]), chord});
                r.box.add(x, y, radius);
                r.box.add(nx, ny, radius);
                r.length += 2 * std::numbers::pi * radius;
                r.curves += 4;
                break;
            }
        }
        if (upper != 'M') {
            bool curve = upper == 'C' || upper == 'S' || upper == 'Q' || upper == 'T';
            ctrl_x = curve ? next_ctrl_x : nx;
            ctrl_y = curve ? next_ctrl_y : ny;
            x = nx;
            y = ny;
        } else {
            ctrl_x = x;
            ctrl_y = y;
        }
        r.points += 1;
    }
    return r;
}

PathReach walk_points(std::string_view points, bool closed) {
    PathReach r;
    std::vector<double> n = numbers_in(points);
    for (std::size_t k = 0; k + 1 < n.size(); k += 2) {
        // The box is empty only at the first pair, where k - 2 would wrap below zero; the test
        // must therefore come before the add.
        if (!r.box.empty) r.length += std::hypot(n[k] - n[k - 2], n[k + 1] - n[k - 1]);
        r.box.add(n[k], n[k + 1]);
        r.points += 1;
    }
    // Halving and doubling drops an odd last number: of 7 numbers, the last whole point sits at 4
    // and 5.
    if (closed && n.size() >= 4)
        r.length += std::hypot(n[0] - n[n.size() / 2 * 2 - 2], n[1] - n[n.size() / 2 * 2 - 1]);
    return r;
}

}  // namespace crumb::picture
