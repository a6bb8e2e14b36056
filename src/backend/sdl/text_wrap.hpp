#pragma once
// Breaks a label into lines no wider than a width. Words break at spaces; Chinese
// and Japanese, which have none, between any two characters, but never before a
// closing mark (、。：) nor after an opening one (「（), as their readers expect,
// and rather after a mark than inside a word.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb::sdl {

// `measure` gives a piece's width in pixels. A word wider than the width keeps
// its own line; a newline always ends one.
std::vector<std::string> wrap_text(std::string_view text, int width, bool between_characters,
                                   const std::function<int(std::string_view)>& measure);

}  // namespace crumb::sdl
