#pragma once
// Sound through SDL_mixer. Every sound is a chunk on a mixer channel; a channel
// remembers which audio source started it, so a source can stop what it plays.
// A source's main clip (play) restarts on the next play; one-shots overlap. The
// sounds of a source that is gone (its object destroyed, a scene replaced) stop.
// The mix goes through a limiter (limiter.hpp), so it never reaches full scale.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/sdl/limiter.hpp"
#include "backend/sdl/sdl_handles.hpp"
#include "platform/component.hpp"

namespace crumb::sdl {

class SdlAudio {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; with `enabled` false, or when no device opens, every
    // call does nothing (`available()` says which). With `later`, the device opens
    // only at `open()` (a window shows its first frame first: finding a device can
    // take a tenth of a second); sounds asked for until then start at that moment.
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
    // Loads a sound ahead of its first play, so it starts without a hitch.
    void preload(const std::string& path);
    // Sounds of the scene that opens next, decoded a few a frame by preload_some
    // (each within the time given, the last one may go past it) before it opens.
    void preload_later(const std::vector<std::string>& paths);
    void preload_some(double budget_ms);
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
    Mix_Chunk* chunk(const std::string& path);
    static void post_mix(void* self, Uint8* stream, int bytes);
    int master_volume() const;

    bool m_waiting = false;          // enabled, the device not yet tried
    std::vector<Request> m_pending;  // asked for while waiting, oldest first
    bool m_open = false;
    bool m_muted = false;
    bool m_paused = false;
    std::string m_problem;
    std::function<void(const std::string&)> m_warn;
    std::unordered_map<std::string, ChunkPtr> m_chunks;
    std::vector<std::string> m_later;  // to preload, the last first
    std::vector<Channel> m_channels;
    std::unique_ptr<Limiter> m_limiter;  // null: the device's format is not 16-bit
};

}  // namespace crumb::sdl
