#pragma once
// What --check-content does with the content's pictures and sounds: every picture
// checked and drawn once at the largest size the game would ever draw it, every
// sound decoded by the mixer, as the game would.

#include <string>
#include <vector>

namespace crumb {
class ContentStore;
}

namespace crumb::sdl {

// The first refusal as one line ("content/pictures/x.svg: line 3, <path>: ..."), or
// "" when all are good; pictures drawn but worth a word go to `warnings`.
std::string check_media(const ContentStore& content, std::vector<std::string>& warnings);

}  // namespace crumb::sdl
