#pragma once
// A machine with no window and no sound: a fixed 1200 x 800 screen (the game's 3:2 at
// desktop size) and nothing heard, shown or opened. The engine uses it for scratch
// worlds, such as the one that checks every scene and template.

#include "engine/backend.hpp"

namespace crumb {

class NullBackend : public Backend {
public:
    Vec2 screen_size() const override { return {1200, 800}; }
    void play_audio(const AudioSource&, const AudioClip&, bool) override {}
    void stop_audio(const AudioSource&) override {}
    void particles(const ParticleSystem&, bool) override {}
    void open_url(std::string_view) override {}
    void set_cursor_visible(bool) override {}
};

}  // namespace crumb
