/*
 * Checks an SVG text against fixed limits and writes it out again in a plainer form for the
 * rasteriser. Expat calls back for each tag; the opening tag inherits its parent's drawing state
 * from a stack, has its reach and stroke cost measured, and is copied to the output only once it
 * has passed. The first failure stops the parse and becomes the reported problem, and no text is
 * returned with it. Gradients are settled after the parse, because one may refer to another
 * further down. The pixel-size calculation at the end also tells the checker how large the strokes
 * can become.
 */
#include "engine/picture/svg_check.hpp"

#include <expat.h>

#include <cctype>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

#include "engine/picture/svg_numbers.hpp"

namespace crumb::picture {

namespace {

using L = Limits;

// Nine significant digits, switching to an exponent for large values: 1234567890 becomes
// 1.23456789e+09. The longest result is well within the buffer. The rewritten viewBox goes through
// here too, so it is rounded the same way.
std::string number_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// The result points into the caller's text, so it lives no longer than that. The casts matter
// because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Attributes whose numbers the rasteriser reads (as attributes or inside style="").
bool holds_numbers(std::string_view name) {
    // The match is exact and case-sensitive. A number in an attribute missing from this list is
    // not bounded by numbers_bounded(), so a name the rasteriser starts to read has to be added
    // here. The views point at literals, so the static set stays valid.
    static const std::set<std::string_view> names = {"x",
                                                     "y",
                                                     "width",
                                                     "height",
                                                     "rx",
                                                     "ry",
                                                     "cx",
                                                     "cy",
                                                     "r",
                                                     "fx",
                                                     "fy",
                                                     "x1",
                                                     "y1",
                                                     "x2",
                                                     "y2",
                                                     "d",
                                                     "points",
                                                     "transform",
                                                     "gradientTransform",
                                                     "stroke-width",
                                                     "stroke-dasharray",
                                                     "stroke-dashoffset",
                                                     "stroke-miterlimit",
                                                     "opacity",
                                                     "fill-opacity",
                                                     "stroke-opacity",
                                                     "stop-opacity",
                                                     "offset",
                                                     "font-size",
                                                     "viewBox"};
    return names.contains(name);
}

// Points a rounded join or cap of this radius (in pixels) is cut into, as finely as
// the rasteriser cuts it.
double round_divisions(double radius) {
    constexpr double kTolerance = 0.25;
    // Written as a negation so that NaN also takes the minimum of 2.
    if (!(radius > kTolerance)) return 2;
    // The angle whose arc strays from its chord by about the tolerance. Radius 1 gives 2 *
    // acos(0.8) = 1.287, and pi / 1.287 = 2.44 rounds up to 3; radius 10 gives 8.
    double step = std::acos(radius / (radius + kTolerance)) * 2;
    return std::max(2.0, std::ceil(std::numbers::pi / step));
}

// Expat hands over attribute values with their entities already decoded, so they must be encoded
// again or a quote inside one would end it early. Apostrophes can stay, since values are written
// between double quotes.
void escape_into(std::string& out, std::string_view value) {
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
            case '\r':
            case '\t':
                out += ' ';
                break;
            default:
                out += c;
        }
    }
}

// The drawing state an element passes to its children. Each opening tag copies its parent's Frame
// and changes the copy, so closing the tag restores the old state by popping. The matrix takes the
// element's own units to viewBox units.
struct Frame {
    Matrix m = kIdentity;
    bool stroked = false;
    double stroke_width = 1;
    std::string dasharray;
    bool round_join = false;
    bool round_cap = false;
    double font_size = 16;
};

// What is remembered of a gradient for check_gradients(). The stop count stays 0 until the closing
// tag, and the line is kept because the parser is gone by the time it is needed.
struct Gradient {
    int stops = 0;
    std::string href;
    int line = 0;
};

// The gradient whose tag is open now. The depth is the stack size while directly inside it, which
// is how its own stops and its own closing tag are told from those of deeper elements.
struct OpenGradient {
    std::string id;
    std::size_t depth = 0;
    int stops = 0;
    std::string first_stop;  // its attributes, written out again for a lone stop
};

using Properties = std::vector<std::pair<std::string_view, std::string_view>>;

// Good for one run() only: the counters, the stack and the output are never reset. It keeps a view
// of the text, which must outlive it.
class Checker {
public:
    explicit Checker(std::string_view text) : m_text(text) {}

    CheckedPicture run() {
        // Comes before the parse, whose length argument is an int: kMaxBytes has to fit in one.
        if (m_text.size() > L::kMaxBytes) {
            m_result.problem = "is " + std::to_string(m_text.size()) + " bytes, more than " +
                               std::to_string(L::kMaxBytes) + " a picture may take";
            return m_result;
        }
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (!parser) {
            m_result.problem = "could not be read (out of memory)";
            return m_result;
        }
        m_parser = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &Checker::on_start, &Checker::on_end);
        XML_SetStartDoctypeDeclHandler(parser, &Checker::on_doctype);
        XML_SetEntityDeclHandler(parser, &Checker::on_entity);
        const bool parsed = XML_Parse(parser, m_text.data(), static_cast<int>(m_text.size()),
                                      XML_TRUE) == XML_STATUS_OK;
        // Stopping the parser from fail() also makes XML_Parse report an error. The flag keeps
        // that from replacing the real problem with a message about an aborted parse.
        if (!parsed && !m_failed) {
            m_result.place = "line " + std::to_string(XML_GetCurrentLineNumber(parser));
            m_result.problem =
                std::string("is not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser));
            m_failed = true;
        }
        // The line number and error text above come from the parser, so it can be freed only after
        // them. From here on fail() must not be called, as it uses the parser too.
        XML_ParserFree(parser);
        if (!m_failed && !m_root_seen) {
            m_result.problem = "is not an SVG picture (no <svg> tag)";
            m_failed = true;
        }
        if (!m_failed) check_gradients();
        if (m_failed) {
            // Clears only the returned text; whatever was written before the failure stays in
            // m_out and is not handed out.
            m_result.text.clear();
            return m_result;
        }
        m_result.ok = true;
        m_result.text = std::move(m_out);
        return m_result;
    }

private:
    static void on_start(void* self, const XML_Char* name, const XML_Char** atts) {
        static_cast<Checker*>(self)->start(name, atts);
    }
    static void on_end(void* self, const XML_Char* name) { static_cast<Checker*>(self)->end(name); }
    // With no DOCTYPE there are no declared entities, so only the built-in ones and character
    // references are left, and a value cannot expand beyond its source.
    static void on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<Checker*>(self)->fail("", "has a DOCTYPE, which a picture may not have");
    }
    static void on_entity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                          const XML_Char*, const XML_Char*, const XML_Char*) {
        static_cast<Checker*>(self)->fail("", "declares an entity, which a picture may not do");
    }

    // Only the first problem is kept. Usable only while the parser exists, since the place is read
    // from it. Expat may still deliver a callback after being stopped, such as the end of an empty
    // element, which is why start() and end() test m_failed themselves.
    void fail(const std::string& element, const std::string& problem) {
        if (m_failed) return;
        m_failed = true;
        m_result.place = "line " + std::to_string(XML_GetCurrentLineNumber(m_parser));
        if (!element.empty()) m_result.place += ", <" + element + ">";
        m_result.problem = problem;
        XML_StopParser(m_parser, XML_FALSE);
    }

    // The last match wins. Style declarations are appended after the attributes, so stroke="red"
    // with style="stroke:none" yields none. An absent key gives nullopt, which differs from an
    // empty value.
    static std::optional<std::string_view> get(const Properties& props, std::string_view key) {
        std::optional<std::string_view> found;
        for (auto& [k, v] : props)
            if (k == key) found = v;
        return found;
    }

    // Absent and unreadable values both give 0, so a caller that must keep an inherited value has
    // to test for the key first. Depends on root() having set m_size.
    double length(const Properties& props, std::string_view key, const Frame& f) const {
        auto v = get(props, key);
        if (!v) return 0;
        return length_in_units(*v, f.font_size, m_size).value_or(0);
    }

    // Every number the rasteriser reads stays finite and within bounds.
    bool numbers_bounded(const std::string& element, const Properties& props) {
        // Walks all entries, not just the winning ones, so an attribute overridden in style is
        // bounded as well.
        for (auto& [key, value] : props) {
            if (!holds_numbers(key)) continue;
            for (double n : numbers_in(value)) {
                // The finiteness test is needed by itself: NaN compares false with everything and
                // would slip past the size test.
                if (!std::isfinite(n) || std::abs(n) > L::kMaxNumber) {
                    fail(element, std::string(key) + " holds " +
                                      (std::isfinite(n) ? number_text(n) : "a number too large") +
                                      ", beyond the " + number_text(L::kMaxNumber) +
                                      " a picture's numbers may reach");
                    return false;
                }
            }
        }
        return true;
    }

    // The order matters: nothing is written or pushed until the element has passed. Each accepted
    // tag pushes exactly one Frame, which end() pops, so the stack size is the nesting depth.
    void start(const XML_Char* raw_name, const XML_Char** atts) {
        if (m_failed) return;
        const std::string name = raw_name;
        if (++m_elements > L::kMaxElements) {
            fail(name,
                 "the picture has more than " + std::to_string(L::kMaxElements) + " elements");
            return;
        }
        Properties props;
        for (int i = 0; atts[i]; i += 2) props.emplace_back(atts[i], atts[i + 1]);
        // Declarations in style="" count as attributes of their own, after the others.
        std::string_view style;
        if (auto s = get(props, "style")) style = *s;
        // Splits "stroke: red; stroke-width:2" into (stroke, red) and (stroke-width, 2), skipping
        // parts without a colon. The views point into expat's strings rather than into props, so
        // growing props does not disturb them, but they are valid only during this callback.
        for (std::size_t at = 0; at < style.size();) {
            std::size_t semi = style.find(';', at);
            std::string_view decl =
                style.substr(at, semi == std::string_view::npos ? semi : semi - at);
            at = semi == std::string_view::npos ? style.size() : semi + 1;
            std::size_t colon = decl.find(':');
            if (colon == std::string_view::npos) continue;
            props.emplace_back(trim(decl.substr(0, colon)), trim(decl.substr(colon + 1)));
        }
        if (!numbers_bounded(name, props)) return;

        if (!m_root_seen) {
            if (name != "svg") {
                fail(name, "the picture's outermost element is <" + name + ">, not <svg>");
                return;
            }
            m_root_seen = true;
            if (!root(props, atts)) return;
            m_stack.push_back(Frame{});
            return;
        }
        if (name == "svg") {
            fail(name, "a picture inside the picture is not drawn");
            return;
        }
        if (name == "style") {
            fail(name, "style sheets are not drawn; give each element its own attributes");
            return;
        }

        // The stack cannot be empty here: XML allows one outermost element, and its Frame stays
        // until its closing tag.
        Frame f = m_stack.back();
        if (auto t = get(props, "transform")) {
            f.m = multiply(f.m, parse_transform(*t));
            // Tested at each level, so nested groups are refused at the first one that goes too
            // far, before infinities can reach the shapes below.
            bool finite = std::all_of(f.m.begin(), f.m.end(), [](double v) {
                return std::isfinite(v) && std::abs(v) < 1e12;
            });
            if (!finite || largest_stretch(f.m) > 1e6) {
                fail(name, "its transforms stretch the drawing beyond what can be drawn");
                return;
            }
        }
        // Anything but none counts as a stroke, so an unrecognised paint is still measured.
        if (auto s = get(props, "stroke")) f.stroked = trim(*s) != "none";
        // Must come before stroke-width, whose length is worked out with this font size. The
        // element's own font-size is relative to the inherited one, which is also kept when the
        // value cannot be read.
        if (auto s = get(props, "font-size"))
            f.font_size = std::abs(length_in_units(*s, f.font_size, m_size).value_or(f.font_size));
        // The get() test keeps the inherited width when the attribute is absent, because length()
        // would turn that into 0.
        if (get(props, "stroke-width")) f.stroke_width = std::abs(length(props, "stroke-width", f));
        if (auto s = get(props, "stroke-dasharray")) f.dasharray = trim(*s);
        if (auto s = get(props, "stroke-linejoin")) f.round_join = trim(*s) == "round";
        if (auto s = get(props, "stroke-linecap")) f.round_cap = trim(*s) == "round";

        if (name == "linearGradient" || name == "radialGradient") {
            if (m_open) {
                fail(name, "a gradient inside a gradient is not drawn");
                return;
            }
            OpenGradient g;
            g.id = std::string(get(props, "id").value_or(""));
            // One more than the current size, because this element's Frame is pushed at the end of
            // start(). A gradient directly in <svg> opens at size 1 and gets depth 2; its stops
            // open at size 2, and its closing tag also arrives at size 2.
            g.depth = m_stack.size() + 1;
            m_open = g;
            Gradient& record = m_gradients[g.id];
            // The parser was created without name space handling, so the prefix is matched as
            // plain text. Only references within the picture, starting with #, are followed.
            std::string_view href = get(props, "xlink:href").value_or("");
            if (href.starts_with("#")) record.href = std::string(href.substr(1));
            record.line = static_cast<int>(XML_GetCurrentLineNumber(m_parser));
        } else if (name == "stop" && m_open && m_open->depth == m_stack.size()) {
            // The first stop's attributes are kept in case it proves to be the only one, when
            // end() writes it a second time.
            if (++m_open->stops == 1) m_open->first_stop = attributes_text(atts);
        } else if (!shape(name, props, f)) {
            return;
        }

        m_out += '<';
        m_out += name;
        // The original attributes are written, with style left whole; the split declarations serve
        // only the checks.
        m_out += attributes_text(atts);
        m_out += '>';
        m_stack.push_back(std::move(f));
    }

    void end(const XML_Char* raw_name) {
        if (m_failed || m_stack.empty()) return;
        // Size 1 means only the root is open. Its tag was written by root(), so it is closed here
        // in the same fixed form.
        if (m_stack.size() == 1) {
            m_out += "</svg>";
            m_stack.pop_back();
            return;
        }
        if (m_open && m_open->depth == m_stack.size()) {
            // The rasteriser reads past the end of a gradient of one stop: drawn twice,
            // the stop is the plain colour it stands for.
            if (m_open->stops == 1) m_out += "<stop" + m_open->first_stop + "></stop>";
            // Counts the stops in the source, not the copy written for a lone one.
            m_gradients[m_open->id].stops = m_open->stops;
            m_open.reset();
        }
        m_out += "</";
        m_out += raw_name;
        m_out += '>';
        m_stack.pop_back();
    }

    // The element's own attributes (not the style declarations) as plain XML.
    static std::string attributes_text(const XML_Char** atts) {
        std::string out;
        // Expat passes names and values alternately, with a null after the last pair.
        for (int i = 0; atts[i]; i += 2) {
            out += ' ';
            out += atts[i];
            out += "=\"";
            escape_into(out, atts[i + 1]);
            out += '"';
        }
        return out;
    }

    // Settles the picture's size, which every later check relies on. The viewBox wins; without
    // one, width and height are both required and the origin is 0, 0.
    bool root(const Properties& props, const XML_Char** atts) {
        auto box = get(props, "viewBox");
        std::optional<double> w, h;
        for (const char* key : {"width", "height"}) {
            auto v = get(props, key);
            // A percentage says nothing about the size by itself, so it is treated as absent.
            if (!v || trim(*v).ends_with("%")) continue;
            auto n = length_in_units(*v, 16, 0);
            if (!n || !(*n >= L::kMinSize) || *n > L::kMaxNumber) {
                fail("svg", std::string(key) + " \"" + std::string(*v) + "\" is not a size from " +
                                number_text(L::kMinSize) + " to " + number_text(L::kMaxNumber));
                return false;
            }
            (key[0] == 'w' ? w : h) = n;
        }
        if (box) {
            std::vector<double> n = numbers_in(*box);
            // The upper limit needs no test here, since numbers_bounded() has already applied it
            // to the viewBox. The negated comparisons refuse NaN.
            if (n.size() != 4 || !(n[2] >= L::kMinSize) || !(n[3] >= L::kMinSize)) {
                fail("svg", "the viewBox is not four numbers with a size from " +
                                number_text(L::kMinSize) + " to " + number_text(L::kMaxNumber));
                return false;
            }
            std::copy(n.begin(), n.end(), m_box);
            // Compares shapes, not sizes: 200 by 100 agrees with a viewBox of 300 by 150, while
            // 100 by 100 is off by half and sets the flag. The picture is still accepted.
            if (w && h && std::abs((*w / *h) / (n[2] / n[3]) - 1) > 0.01)
                m_result.size_disagrees = true;
        } else if (w && h) {
            m_box[0] = m_box[1] = 0;
            m_box[2] = *w;
            m_box[3] = *h;
        } else {
            fail("svg", "the picture has no size: it needs a viewBox, or a width and height in px");
            return false;
        }
        m_result.width = static_cast<float>(m_box[2]);
        m_result.height = static_cast<float>(m_box[3]);
        m_size = std::max(m_box[2], m_box[3]);
        // With so large a scale, the side and pixel caps in raster_size() decide the result. That
        // gives the most pixels a viewBox unit can cover, used below to cost strokes at their
        // largest.
        RasterSize largest = raster_size(m_result.width, m_result.height, 1e9f);
        m_max_scale = largest.w / m_box[2];

        // The size is the viewBox's, whatever width and height said.
        m_out += "<svg";
        // Of the rest the rasteriser reads nothing but the name spaces.
        for (int i = 0; atts[i]; i += 2) {
            // Dropping these would leave prefixes such as xlink: undeclared in the output.
            if (!std::string_view(atts[i]).starts_with("xmlns")) continue;
            m_out += ' ';
            m_out += atts[i];
            m_out += "=\"";
            escape_into(m_out, atts[i + 1]);
            m_out += '"';
        }
        m_out += " viewBox=\"" + number_text(m_box[0]) + " " + number_text(m_box[1]) + " " +
                 number_text(m_box[2]) + " " + number_text(m_box[3]) + "\" width=\"" +
                 number_text(m_box[2]) + "\" height=\"" + number_text(m_box[3]) + "\">";
        return true;
    }

    // A drawn shape: how far it reaches, and what its dashes and rounded strokes cost.
    bool shape(const std::string& name, const Properties& props, const Frame& f) {
        // Returns false only after fail(). Elements that are not listed shapes, such as groups,
        // pass with no cost.
        PathReach r;
        auto len = [&](std::string_view key) { return length(props, key, f); };
        if (name == "path") {
            r = walk_path(get(props, "d").value_or(""));
        } else if (name == "rect") {
            double x = len("x"), y = len("y"), w = len("width"), h = len("height");
            r.box.add(x, y);
            r.box.add(x + w, y + h);
            r.length = 2 * (std::abs(w) + std::abs(h));
            // Costed as though the corners were rounded, without looking at rx or ry, so a plain
            // rectangle is overestimated.
            r.points = 4;
            r.curves = 4;
        } else if (name == "circle") {
            double rad = len("r");
            r.box.add(len("cx"), len("cy"), rad);
            r.length = 2 * std::numbers::pi * std::abs(rad);
            r.curves = 4;
        } else if (name == "ellipse") {
            double cx = len("cx"), cy = len("cy"), rx = len("rx"), ry = len("ry");
            r.box.add(cx - rx, cy - ry);
            r.box.add(cx + rx, cy + ry);
            // A circle of the larger radius is at least as long as the ellipse, which avoids its
            // exact perimeter.
            r.length = 2 * std::numbers::pi * std::max(std::abs(rx), std::abs(ry));
            r.curves = 4;
        } else if (name == "line") {
            double x1 = len("x1"), y1 = len("y1"), x2 = len("x2"), y2 = len("y2");
            r.box.add(x1, y1);
            r.box.add(x2, y2);
            r.length = std::hypot(x2 - x1, y2 - y1);
            r.points = 2;
        } else if (name == "polyline" || name == "polygon") {
            r = walk_points(get(props, "points").value_or(""), name == "polygon");
        } else {
            return true;
        }
        // With no points there is nothing to place or stroke, and the box's limits would mean
        // nothing.
        if (r.box.empty) return true;

        // How far it reaches, in the viewBox's units.
        const double half = f.stroked ? f.stroke_width / 2 : 0;
        const double reach = L::kMaxReach * m_size;
        // The transform is affine, so the image of the widened box lies within the images of its
        // four corners, and testing those is enough. Half the stroke is added first because it is
        // stretched along with the shape.
        for (double x : {r.box.min_x - half, r.box.max_x + half})
            for (double y : {r.box.min_y - half, r.box.max_y + half}) {
                double vx = f.m[0] * x + f.m[2] * y + f.m[4];
                double vy = f.m[1] * x + f.m[3] * y + f.m[5];
                // Phrased as "not inside" so that a NaN coordinate fails instead of passing.
                if (!(vx > m_box[0] - reach && vx < m_box[0] + m_box[2] + reach &&
                      vy > m_box[1] - reach && vy < m_box[1] + m_box[3] + reach)) {
                    fail(name, "it reaches " + number_text(vx) + ", " + number_text(vy) +
                                   ", more than " + number_text(L::kMaxReach) +
                                   " times the picture's size outside it");
                    return false;
                }
            }
        // Only reach is limited for fills; the costs below are for strokes.
        if (!f.stroked) return true;

        double pieces = 0;
        if (!f.dasharray.empty() && f.dasharray != "none") {
            std::vector<double> dashes = numbers_in(f.dasharray);
            if (dashes.size() > 8) dashes.resize(8);  // the rasteriser reads no more
            double period = 0;
            for (double d : dashes) {
                if (d < 0) {
                    fail(name, "a dash cannot be shorter than nothing (" + number_text(d) + ")");
                    return false;
                }
                period += d;
            }
            if (dashes.size() % 2) period *= 2;
            const double scale = average_stretch(f.m);
            // Keeps the division below away from zero; otherwise the stroke is costed as undashed.
            if (period > 1e-6 && scale > 0) {
                // Dashes scale by the average stretch while the path may lengthen by the largest,
                // so uneven transforms raise the count. With an even scale, a length of 100 dashed
                // "6 4" has a period of 10 and one dash in each: 10 pieces.
                pieces = r.length * largest_stretch(f.m) / (period * scale) *
                         static_cast<double>((dashes.size() + 1) / 2);
                // A running total for the whole picture, so many modest shapes can exceed the
                // limit together.
                m_dashes += pieces;
                if (!(m_dashes <= L::kMaxDashes)) {
                    fail(name, "its dashes cut the strokes into more than " +
                                   number_text(L::kMaxDashes) + " pieces");
                    return false;
                }
            }
        }
        // Half the stroke width in pixels at the largest raster size, so the cost does not depend
        // on the scale finally drawn.
        const double radius_px = f.stroke_width * average_stretch(f.m) * m_max_scale / 2;
        const double divisions = (f.round_join || f.round_cap) ? round_divisions(radius_px) : 2;
        // Also summed over the picture. An undashed rectangle counts (4 + 16 * 4 + 0 + 2) * 2 =
        // 140 with plain joins, but 70 * 8 = 560 with round joins of radius 10 pixels.
        m_stroke_work += (r.points + 16 * r.curves + 2 * pieces + 2) * divisions;
        if (!(m_stroke_work <= L::kMaxStrokeWork)) {
            fail(name, "its strokes are too heavy to draw (rounded joins and caps of about " +
                           number_text(std::round(m_stroke_work)) + " points)");
            return false;
        }
        return true;
    }

    // Follows references from each gradient without stops until one has some. Gradients no shape
    // uses are checked too, and in order of id, so the one reported need not be the first in the
    // text.
    void check_gradients() {
        for (auto& [id, g] : m_gradients) {
            if (g.stops > 0) continue;
            // Ends circular references: with a referring to b and b to a, the second visit to a is
            // refused and the chain counts as having no stops.
            std::set<std::string> seen{id};
            const Gradient* at = &g;
            while (at->stops == 0) {
                auto next = m_gradients.find(at->href);
                if (at->href.empty() || next == m_gradients.end() || !seen.insert(at->href).second)
                    break;
                at = &next->second;
            }
            if (at->stops == 0) {
                // Filled in by hand because fail() would ask the freed parser for its line.
                m_failed = true;
                m_result.place = "line " + std::to_string(g.line) + ", gradient \"" + id + "\"";
                m_result.problem = "it has no <stop>, nor has a gradient it refers to";
                return;
            }
        }
    }

    std::string_view m_text;
    XML_Parser m_parser = nullptr;
    CheckedPicture m_result;
    bool m_failed = false;
    bool m_root_seen = false;
    std::size_t m_elements = 0;
    std::vector<Frame> m_stack;
    std::string m_out;
    // The viewBox as x, y, width, height.
    double m_box[4] = {0, 0, 1, 1};
    // The larger viewBox side, the measure for how far shapes may reach.
    double m_size = 1;
    double m_max_scale = 1;
    double m_dashes = 0;
    double m_stroke_work = 0;
    std::map<std::string, Gradient> m_gradients;
    std::optional<OpenGradient> m_open;
};

}  // namespace

CheckedPicture check_svg(std::string_view text) {
    return Checker(text).run();
}

// Picks the largest scale that is no more than asked for and fits the caps. Sizes that are not
// positive and finite give an empty result; an infinite scale is accepted and falls back to the
// caps. The pixel cap needs a square root because the area grows with the square of the scale.
RasterSize raster_size(float width, float height, float scale) {
    if (!(width > 0) || !(height > 0) || !(scale > 0) || !std::isfinite(width) ||
        !std::isfinite(height))
        return {};
    double s = std::min({static_cast<double>(scale), L::kMaxSide / static_cast<double>(width),
                         L::kMaxSide / static_cast<double>(height),
                         std::sqrt(L::kMaxPixels / (static_cast<double>(width) * height))});
    auto side = [&](float units) {
        // Rounds up so a partly covered pixel is kept: 10.2 becomes 11. The small allowance stops
        // floating-point noise from adding a pixel, so 200.0000001 stays 200. The clamp then
        // restores at least one pixel for a tiny side.
        double px = std::ceil(units * s - 1e-6);
        return static_cast<int>(std::clamp(px, 1.0, static_cast<double>(L::kMaxSide)));
    };
    return {side(width), side(height)};
}

}  // namespace crumb::picture
