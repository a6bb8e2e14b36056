#pragma once
// Sound through SDL_mixer. Every sound is a chunk on a mixer channel; a channel
// remembers which audio source started it, so a source can stop what it plays.
// A source's main clip (play) restarts on the next play; one-shots overlap. The
// sounds of a source that is gone (its object destroyed, a scene replaced) stop.
// The mix goes through a limiter (limiter.hpp), so it never reaches full scale.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/limiter.hpp"
#include "backend/sdl/sdl_handles.hpp"
#include "backend/sdl/sound_load.hpp"
#include "platform/component.hpp"

namespace crumb::sdl {

class SdlAudio {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; with `enabled` false, or when no device opens, every
    // call does nothing (`available()` says which). With `later`, the device opens
    // only at `open()` (a window shows its first frame first: finding a device can
    // take a tenth of a second); sounds asked for until then start as soon as they
    // are decoded (preload_some), so opening pays for no decoding.
    explicit SdlAudio(bool enabled, bool later = false);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens a device the constructor left for later; true once the attempt is made.
    void open();
    bool available() const { return m_open; }
    bool waiting() const { return m_waiting; }
    const std::string& problem() const { return m_problem; }
    // Where a sound that cannot be played is named (once a file).
    void set_warning_hook(std::function<void(const std::string&)> hook) {
        m_warn = std::move(hook);
    }

    void play(ComponentId source, const std::string& path, bool loop, float volume, bool one_shot);
    void stop(ComponentId source);
    // A sound of the scene now showing, decoded ahead of its first play by
    // preload_some (the shortest first, before the next scene's). A sound played
    // before then is decoded at that moment, whole.
    void preload(const std::string& path);
    // Sounds of the scene that opens next, decoded by preload_some before it opens.
    void preload_later(const std::vector<std::string>& paths);
    // Decodes what is asked for above, a slice (SoundDecode) at a time, while
    // `budget_ms` lasts: always at least one slice, so a frame that is already past
    // its budget still moves them on. The next scene's only with `later_too`.
    void preload_some(double budget_ms, bool later_too = true);
    // Sounds still to decode: for the scene now showing, or for any scene.
    bool preloading_now() const { return m_decoding || !m_soon.empty(); }
    bool preloading() const { return preloading_now() || !m_later.empty(); }
    // Sounds decoded so far (or found not to load), and slices converted for them.
    unsigned long decoded() const { return m_decoded; }
    unsigned long slices() const { return m_slices; }
    // The milliseconds preload_some measures its budget in (a steady clock unless
    // set: a test may count slices as time).
    void set_clock(std::function<double()> now_ms) { m_now_ms = std::move(now_ms); }
    // Sources alive now, with their volumes; sounds of any other source stop.
    void keep_only(const std::unordered_map<ComponentId, float>& live);

    // Muting silences the mix; pausing holds every channel where it is.
    void set_muted(bool muted);
    bool muted() const { return m_muted; }
    void set_paused(bool paused);
    bool paused() const { return m_paused; }
    // How many channels are sounding, for tests and the overlay.
    int playing() const;

private:
    struct Channel {
        ComponentId source = 0;
        bool main = false;  // the source's own clip, not a one-shot
    };
    struct Request {
        ComponentId source = 0;
        std::string path;
        bool loop = false;
        float volume = 1;
        bool one_shot = false;
    };
    // The sound decoded, now if need be.
    Mix_Chunk* chunk(const std::string& path);
    // Keeps a decoded sound (null: it will not load) and starts the plays waiting for it.
    Mix_Chunk* keep(const std::string& path, ChunkPtr loaded, const std::string& problem);
    // Starts decoding the next sound asked for; false when none is left.
    bool begin_next(bool later_too);
    // One slice of the sound under way; true once it is whole and kept.
    bool step_decoding();
    double now_ms() const;
    static void post_mix(void* self, Uint8* stream, int bytes);
    int master_volume() const;

    bool m_waiting = false;  // enabled, the device not yet tried
    // Asked for while waiting, oldest first; once the device is open, those whose
    // sound is still being decoded (preload_some starts each when it is whole).
    std::vector<Request> m_pending;
    bool m_open = false;
    bool m_muted = false;
    bool m_paused = false;
    std::string m_problem;
    std::function<void(const std::string&)> m_warn;
    std::unordered_map<std::string, ChunkPtr> m_chunks;
    struct Soon {
        std::uintmax_t bytes = 0;  // the file's size
        std::string path;
    };
    std::vector<Soon> m_soon;          // to preload for the scene now showing, shortest first
    std::vector<std::string> m_later;  // to preload for the next scene, the last first
    std::unique_ptr<SoundDecode> m_decoding;
    std::string m_decoding_path;
    bool m_decoding_started = false;
    std::string m_decoding_problem;
    unsigned long m_decoded = 0;
    unsigned long m_slices = 0;
    std::function<double()> m_now_ms;
    std::vector<Channel> m_channels;
    std::unique_ptr<Limiter> m_limiter;  // null: the device's format is not 16-bit
};

}  // namespace crumb::sdl
