#pragma once
// What the engine needs from the machine it runs on: sound output, the system
// opener for addresses, the screen and the system pointer. The headless backend
// answers with nothing but a fixed screen; the desktop backend with SDL2.

#include <string>
#include <string_view>

#include "platform/components.hpp"
#include "platform/math.hpp"

namespace crumb {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    virtual Vec2 screen_size() const = 0;
    virtual void play_audio(const AudioSource& source, const AudioClip& clip, bool one_shot) = 0;
    virtual void stop_audio(const AudioSource& source) = 0;
    virtual void particles(const ParticleSystem& system, bool playing) = 0;
    // Receives only addresses the engine has already checked.
    virtual void open_url(std::string_view address) = 0;
    virtual void set_cursor_visible(bool visible) = 0;
    // Whether every file the scene's content names is at hand. Where the files come
    // over a network (a web page), asking starts fetching those still missing, and
    // the world opens the scene once the answer is yes; everywhere else it is yes.
    virtual bool scene_content_ready(std::string_view scene) {
        (void)scene;
        return true;
    }
    // Whether frames are drawn, so that a picture of one can be kept.
    virtual bool draws() const { return false; }
    // Draws `subject` and what hangs from it as it stands now, alone (no other
    // object, particles, canvases, ads or overlays) and writes it whole to a PNG
    // file, or nothing and a warning in the world's log.
    virtual bool save_scene_picture(World& world, const std::string& png_file,
                                    const GameObject& subject) {
        (void)world;
        (void)png_file;
        (void)subject;
        return false;
    }
};

}  // namespace crumb
