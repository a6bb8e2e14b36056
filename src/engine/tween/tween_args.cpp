// Tween request arguments and the names of the curves and loop kinds.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/tween/tween.hpp"
#include "platform/tween.hpp"

namespace crumb {

namespace {

// Enumerator order of EaseType.
constexpr std::array<std::string_view, 33> kEaseNames = {
    "easeInQuad",      "easeOutQuad",      "easeInOutQuad", "easeInCubic",    "easeOutCubic",
    "easeInOutCubic",  "easeInQuart",      "easeOutQuart",  "easeInOutQuart", "easeInQuint",
    "easeOutQuint",    "easeInOutQuint",   "easeInSine",    "easeOutSine",    "easeInOutSine",
    "easeInExpo",      "easeOutExpo",      "easeInOutExpo", "easeInCirc",     "easeOutCirc",
    "easeInOutCirc",   "linear",           "spring",        "easeInBounce",   "easeOutBounce",
    "easeInOutBounce", "easeInBack",       "easeOutBack",   "easeInOutBack",  "easeInElastic",
    "easeOutElastic",  "easeInOutElastic", "punch",
};
// The name lookups cast between table position and EaseType value, so order matters as much as
// size. This checks the size only: two swapped names would still compile and select each other's
// curves.
static_assert(static_cast<std::size_t>(EaseType::punch) + 1 == kEaseNames.size());

// Position stands for the LoopType value in both directions, so the order must follow the
// enumerators.
constexpr std::array<std::string_view, 3> kLoopNames = {"none", "loop", "pingPong"};

// Keys and names are plain ASCII; this skips the locale machinery of tolower.
char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length test comes first because the loop indexes both views by a's size.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower_ascii(c);
    return out;
}

// Plain byte order, so both sides must already be in lower case for the binary searches to work.
bool key_before(const std::pair<std::string, TweenValue>& entry, const std::string& key) {
    return entry.first < key;
}

}  // namespace

std::optional<EaseType> ease_type_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kEaseNames.size(); ++i)
        if (same_ignoring_case(name, kEaseNames[i])) return static_cast<EaseType>(i);
    return std::nullopt;
}

std::optional<LoopType> loop_type_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kLoopNames.size(); ++i)
        if (same_ignoring_case(name, kLoopNames[i])) return static_cast<LoopType>(i);
    return std::nullopt;
}

// The view refers to a string literal and stays valid. A negative value turns into a huge index
// and also gives "?".
std::string_view ease_type_name(EaseType type) {
    auto i = static_cast<std::size_t>(type);
    return i < kEaseNames.size() ? kEaseNames[i] : "?";
}

std::string_view loop_type_name(LoopType type) {
    auto i = static_cast<std::size_t>(type);
    return i < kLoopNames.size() ? kLoopNames[i] : "?";
}

// Keeps m_values sorted by lower-case key with one entry per key, so the order of the calls leaves
// no trace and setting a key again replaces its value.
TweenArgs& TweenArgs::set(std::string_view key, TweenValue value) {
    std::string k = lower(key);
    // Curve and loop names become their values here, so a name and the value it
    // names are the same request; a name naming nothing means the default.
    if (const auto* name = std::get_if<std::string>(&value)) {
        // The fallback here applies to an unknown name; the Tween constructor's default_ease
        // applies when the key is absent or holds another type.
        if (k == "easetype")
            value = ease_type_from_name(*name).value_or(EaseType::easeOutExpo);
        else if (k == "looptype")
            value = loop_type_from_name(*name).value_or(LoopType::none);
    }
    if (m_values.empty()) m_values.reserve(6);
    // Finds the entry itself or the place where it belongs: with "time" and "x" stored, "speed"
    // lands on "time" and is inserted before it.
    auto at = std::lower_bound(m_values.begin(), m_values.end(), k, key_before);
    if (at != m_values.end() && at->first == k)
        at->second = std::move(value);
    else
        m_values.emplace(at, std::move(k), std::move(value));
    return *this;
}

// The pointer leads into m_values, so a later set may overwrite what it points at or leave it
// dangling.
const TweenValue* TweenArgs::get(std::string_view key) const {
    const std::string k = lower(key);
    auto at = std::lower_bound(m_values.begin(), m_values.end(), k, key_before);
    return at != m_values.end() && at->first == k ? &at->second : nullptr;
}

// Nothing is converted: a value of another type reads as if the key were absent. The other typed
// getters do the same.
std::optional<float> TweenArgs::number(std::string_view key) const {
    const TweenValue* v = get(key);
    if (const float* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return std::nullopt;
}

std::optional<bool> TweenArgs::flag(std::string_view key) const {
    const TweenValue* v = get(key);
    if (const bool* b = v ? std::get_if<bool>(v) : nullptr) return *b;
    return std::nullopt;
}

std::optional<Vec3> TweenArgs::vector(std::string_view key) const {
    const TweenValue* v = get(key);
    if (const Vec3* p = v ? std::get_if<Vec3>(v) : nullptr) return *p;
    return std::nullopt;
}

// Null can mean an absent key, another type or a stored null pointer.
GameObject* TweenArgs::object(std::string_view key) const {
    const TweenValue* v = get(key);
    if (GameObject* const* o = v ? std::get_if<GameObject*>(v) : nullptr) return *o;
    return nullptr;
}

// Names passed to set for "easetype" or "looptype" don't come back here, because set stored them
// as enum values.
std::optional<std::string> TweenArgs::text(std::string_view key) const {
    const TweenValue* v = get(key);
    if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::nullopt;
}

}  // namespace crumb
