/*
 * Walks UTF-8 text one code point at a time and picks the script from the Unicode range each falls
 * in. The scan stops at the first letter that settles it; Han alone does not, as kana may follow.
 */
#include "backend/sdl/text_script.hpp"

namespace crumb::sdl {

char32_t next_code_point(std::string_view s, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Read unchecked, so callers must keep at below the size.
    const unsigned char lead = byte(at);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= s.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: 0xE3 with two more bytes gives 3, and E3 81 82
    // ends as U+3042.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char c = byte(at + static_cast<std::size_t>(i));
        if ((c >> 6) != 0x2) {
            // Only the lead is passed over, as the byte that broke the sequence may begin a
            // character of its own.
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

TextScript text_script(std::string_view utf8) {
    bool han = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = next_code_point(utf8, at);
        if (c >= 0x0600 && c <= 0x06FF) return TextScript::Arabic;
        if (c >= 0x0900 && c <= 0x097F) return TextScript::Devanagari;
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF))
            return TextScript::Japanese;
        // Han, CJK punctuation and the full-width forms.
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) ||
            (c >= 0xFF00 && c <= 0xFFEF))
            han = true;
    }
    return han ? TextScript::Chinese : TextScript::Latin;
}

}  // namespace crumb::sdl
