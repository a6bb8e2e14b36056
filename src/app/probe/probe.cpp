/*
 * Answers one text query about a running world with one line of text. The first word picks the
 * answer and the remainder is its argument; a query that fits nothing gets an error line, so a
 * driver waiting for a reply still gets one. Positions come from the camera or the object's aim
 * point in drawing pixels and go through the window map last.
 */
#include "app/probe/probe.hpp"

#include <cstdio>

#include "app/runner/object_aim.hpp"
#include "app/runner/object_state.hpp"
#include "platform/std_compat.hpp"

namespace crumb {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Dropping a final carriage return lets lines that end in CR LF work too.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string at(Vec2 p) {
    char line[64];
    std::snprintf(line, sizeof line, "at %.1f %.1f", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return line;
}

// Takes one word off the front of rest and leaves what follows, so calls can be chained. The
// number must fill the whole word: "12x" fails, though out may already have been written.
bool number(std::string_view& rest, float& out) {
    rest = trimmed(rest);
    const std::size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    auto [p, ec] = compat::from_chars(word.data(), word.data() + word.size(), out);
    if (word.empty() || ec != std::errc() || p != word.data() + word.size()) return false;
    // substr throws for a start past the end, so a word that ends the text is handled apart.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return true;
}

// Quotes are dropped only as a pair, hence the size test: a lone quote stays a name, while two
// quotes with nothing between leave an empty name and an error.
std::string where(World& world, const WindowMap& map, std::string_view name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    if (name.empty()) return "error where needs a name";
    GameObject* o = object_aim::resolve_path(world, std::string(name));
    if (!o) return "absent";
    return at(map.to_window(object_aim::aim_point(world, *o))) +
           (object_state::shown(world, *o) ? " shown" : " hidden") +
           (object_state::live(world, *o) ? " live" : " dead");
}

std::string point(World& world, const WindowMap& map, std::string_view rest) {
    float x = 0, y = 0;
    // The tests run left to right, each number eating its word, so "3" fails on the second and "3
    // 4 5" on the leftover.
    if (!number(rest, x) || !number(rest, y) || !trimmed(rest).empty())
        return "error point needs two numbers";
    const Vec3 s = world.main_camera().world_to_screen({x, y, 0});
    return at(map.to_window({s.x, s.y}));
}

}  // namespace

// Scales and flips y. With a 400 by 300 window over 800 by 600 pixels, (200, 500) becomes (100,
// 50). A drawing size of zero falls back to scale 1 instead of dividing by it.
Vec2 WindowMap::to_window(Vec2 p) const {
    const float sx = pixels_w > 0 ? window_w / pixels_w : 1;
    const float sy = pixels_h > 0 ? window_h / pixels_h : 1;
    return {p.x * sx, (pixels_h - p.y) * sy};
}

std::string probe_answer(World& world, const WindowMap& map, std::string_view query) {
    query = trimmed(query);
    const std::size_t gap = query.find_first_of(" \t");
    const std::string_view word = query.substr(0, gap);
    const std::string_view rest =
        gap == std::string_view::npos ? std::string_view{} : trimmed(query.substr(gap));
    char line[64];
    if (word == "scene" && rest.empty()) return "scene " + world.scene_name();
    if (word == "time" && rest.empty()) {
        std::snprintf(line, sizeof line, "time %.3f", world.time());
        return line;
    }
    if (word == "window" && rest.empty()) {
        std::snprintf(line, sizeof line, "window %.0f %.0f", static_cast<double>(map.window_w),
                      static_cast<double>(map.window_h));
        return line;
    }
    if (word == "where") return where(world, map, rest);
    if (word == "point") return point(world, map, rest);
    // The echo is cut to 40 bytes and control characters become question marks, which keeps the
    // answer short and on one line. The unsigned cast matters: as signed chars, bytes of UTF-8
    // text would count as below 0x20.
    std::string shown(query.substr(0, 40));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return "error unknown query \"" + shown + "\" (scene, time, window, where NAME, point X Y)";
}

}  // namespace crumb
