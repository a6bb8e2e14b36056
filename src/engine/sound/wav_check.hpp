#pragma once
// A WAV file's header walked before the mixer sees it, so a broken sound is named
// with the place and the problem instead of playing as silence without a word.

#include <string>
#include <string_view>

namespace crumb::sound {

struct WavCheck {
    bool ok = false;
    std::string place;    // "the fmt chunk"
    std::string problem;  // "has 0 channels"
    std::string message() const { return place + ": " + problem; }
};

// `bytes` is the whole file.
WavCheck check_wav(std::string_view bytes);

}  // namespace crumb::sound
