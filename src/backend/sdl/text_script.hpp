#pragma once
// Which writing system a label is in, so that it is drawn with a font that has
// its letters: DejaVu covers Latin, Greek and Cyrillic; Arabic, Devanagari and
// the Chinese and Japanese characters come from Debian's Noto fonts.

#include <string_view>

namespace crumb::sdl {

enum class TextScript { Latin, Arabic, Devanagari, Japanese, Chinese };

// The first letter outside Latin, Greek and Cyrillic decides; kana anywhere makes
// Han characters Japanese (the two draw some of them differently).
TextScript text_script(std::string_view utf8);

// Decodes the next code point of `utf8` from `at`, moving `at` past it; a broken
// sequence gives U+FFFD and moves one byte.
char32_t next_code_point(std::string_view utf8, std::size_t& at);

}  // namespace crumb::sdl
