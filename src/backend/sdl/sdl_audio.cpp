/*
 * Opens the mixer device, decodes sound files a slice at a time and starts them on mixer channels.
 * A play asked for before the device opens waits in m_pending; later plays go through chunk(),
 * which decodes the sound on the spot if it is not in m_chunks yet. Preloading queues paths in
 * m_soon and m_later, and preload_some() works through them with begin_next() and step_decoding().
 * Both decoding routes end in keep(), which stores the result and starts the plays waiting for
 * that path. m_channels records which source started the sound on each mixer channel.
 */
#include "backend/sdl/sdl_audio.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>

namespace crumb::sdl {

namespace {
// Out-of-range volumes are clamped before scaling to the mixer's 0 to 128: 0.3 gives 38.4, rounded
// to 38, and 1.7 gives 128.
int mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(bool enabled, bool later) {
    if (!enabled) return;
    // Set even when the device opens at once, since open() returns early without it.
    m_waiting = true;
    if (!later) open();
}

void SdlAudio::open() {
    if (!m_waiting) return;
    m_waiting = false;
    // Held in a local so that a failed opening drops the waiting plays: both error returns below
    // leave m_pending empty.
    std::vector<Request> pending = std::move(m_pending);
    m_pending.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_problem = SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_problem = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    Mix_AllocateChannels(kChannels);
    m_channels.assign(kChannels, {});
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter works on native 16-bit samples, so it is attached only if the device really
    // opened in that format. This must come before master_volume(), which picks its level by
    // whether a limiter exists.
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS &&
        channels <= Limiter::kMaxChannels) {
        m_limiter = std::make_unique<Limiter>(rate, channels);
        Mix_SetPostMix(&SdlAudio::post_mix, this);
    }
    Mix_MasterVolume(master_volume());
    // Decoding them here would make this one frame pay for all of them: each starts
    // once preload_some has decoded it.
    m_pending = std::move(pending);
    for (const Request& r : m_pending) preload(r.path);
}

SdlAudio::~SdlAudio() {
    if (!m_open) return;
    // The callback uses m_limiter from the mixer's side, so it is unhooked first. Channels are
    // halted before the chunks they play are freed, and the chunks go while the mixer is still
    // open.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    m_decoding.reset();
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::post_mix(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // The mixer counts bytes, the limiter samples: 4096 bytes are 2048 samples, or 1024 stereo
    // frames.
    audio->m_limiter->process(
        {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2});
}

int SdlAudio::master_volume() const {
    if (m_muted) return 0;
    // With the limiter, the channels are mixed with headroom and brought back after.
    return m_limiter ? mixer_volume(Limiter::kHeadroom) : MIX_MAX_VOLUME;
}

double SdlAudio::now_ms() const {
    if (m_now_ms) return m_now_ms();
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second.get();
    // Already partly decoded by preload_some(): the rest is done here instead of starting over.
    // The last step calls keep(), which adds the path even on failure, so at() finds it.
    if (m_decoding && m_decoding_path == path) {
        while (!step_decoding()) {
        }
        return m_chunks.at(path).get();
    }
    // Wanted now: decoded whole, beside any sound under way (which goes on later).
    std::erase_if(m_soon, [&](const Soon& s) { return s.path == path; });
    std::erase(m_later, path);
    std::string problem;
    SoundDecode decode;
    ChunkPtr loaded;
    if (decode.start(path, problem)) {
        while (!decode.step()) ++m_slices;
        loaded = decode.take(problem);
    }
    // The loop counts only the steps that left work over; this adds the final one. Two unfinished
    // steps and a last one make 3, and a file that fails to start counts as 1.
    ++m_slices;
    return keep(path, std::move(loaded), problem);
}

Mix_Chunk* SdlAudio::keep(const std::string& path, ChunkPtr loaded, const std::string& problem) {
    // A file that will not load is named once, remembered as null and not tried again.
    if (!loaded && m_warn) m_warn("sound " + path + " is not played: " + problem);
    ++m_decoded;
    // Stored before the waiting plays start, so that play() finds the sound in m_chunks and does
    // not decode it again.
    Mix_Chunk* kept = m_chunks.emplace(path, std::move(loaded)).first->second.get();
    std::vector<Request> ready;
    // Copied out first because play() itself erases from m_pending, which must not happen while it
    // is being walked.
    std::erase_if(m_pending, [&](const Request& r) {
        if (r.path != path) return false;
        ready.push_back(r);
        return true;
    });
    for (const Request& r : ready) play(r.source, r.path, r.loop, r.volume, r.one_shot);
    return kept;
}

bool SdlAudio::begin_next(bool later_too) {
    while (!m_soon.empty() || (later_too && !m_later.empty())) {
        std::string path;
        if (!m_soon.empty()) {
            path = m_soon.front().path;
            m_soon.erase(m_soon.begin());
        } else {
            path = m_later.back();
            m_later.pop_back();
        }
        if (m_chunks.contains(path)) continue;
        m_decoding = std::make_unique<SoundDecode>();
        m_decoding_path = path;
        m_decoding_problem.clear();
        // A failed start still returns true: step_decoding() then records the failure through
        // keep(), so the path is not tried again.
        m_decoding_started = m_decoding->start(path, m_decoding_problem);
        return true;
    }
    return false;
}

bool SdlAudio::step_decoding() {
    ++m_slices;
    if (m_decoding_started && !m_decoding->step()) return false;
    std::string problem = m_decoding_problem;
    ChunkPtr loaded = m_decoding_started ? m_decoding->take(problem) : nullptr;
    // Decoder and path are cleared before keep(), so the plays it starts see no decoding under
    // way.
    m_decoding.reset();
    keep(std::exchange(m_decoding_path, {}), std::move(loaded), problem);
    return true;
}

void SdlAudio::preload(const std::string& path) {
    if (!m_open || m_chunks.contains(path) || (m_decoding && m_decoding_path == path) ||
        std::any_of(m_soon.begin(), m_soon.end(), [&](const Soon& s) { return s.path == path; }))
        return;
    std::erase(m_later, path);
    // The shortest first: a click or a sparkle is played soon and takes a slice or
    // two, while music can wait a few frames (in a browser, for the first touch).
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // A file whose size cannot be read counts as the largest, so it goes to the end. Equal sizes
    // keep the order they were asked in.
    const Soon soon{error ? UINTMAX_MAX : bytes, path};
    m_soon.insert(std::find_if(m_soon.begin(), m_soon.end(),
                               [&](const Soon& s) { return s.bytes > soon.bytes; }),
                  soon);
}

void SdlAudio::preload_later(const std::vector<std::string>& paths) {
    // Stored backwards so that begin_next() can take the first path cheaply with pop_back(). Any
    // earlier list is replaced.
    m_later.assign(paths.rbegin(), paths.rend());
}

void SdlAudio::preload_some(double budget_ms, bool later_too) {
    if (!m_open) return;
    const double until = now_ms() + budget_ms;
    do {
        // A sound already under way goes on even without later_too, which only limits what may be
        // started next.
        if (!m_decoding && !begin_next(later_too)) return;
        step_decoding();
    } while (now_ms() < until);
}

void SdlAudio::play(ComponentId source, const std::string& path, bool loop, float volume,
                    bool one_shot) {
    if (m_waiting) {
        // A source's own clip restarts on a new play: only its latest one counts.
        if (!one_shot)
            std::erase_if(m_pending,
                          [&](const Request& r) { return r.source == source && !r.one_shot; });
        m_pending.push_back({source, path, loop, volume, one_shot});
        return;
    }
    if (!m_open) return;
    // A newer play of a source's own clip than one still waiting for its sound.
    if (!one_shot)
        std::erase_if(m_pending,
                      [&](const Request& r) { return r.source == source && !r.one_shot; });
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    if (!one_shot) {
        // The old clip is halted before the new one looks for a channel, so a restart can reuse
        // its place when all are taken.
        for (int ch = 0; ch < kChannels; ++ch)
            if (m_channels[ch].source == source && m_channels[ch].main) {
                Mix_HaltChannel(ch);
                m_channels[ch] = {};
            }
    }
    int ch = Mix_PlayChannel(-1, c, !one_shot && loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
    m_channels[ch] = {source, !one_shot};
    // The channel is known only once the sound has started, and it may still carry the volume of
    // its previous sound.
    Mix_Volume(ch, mixer_volume(volume));
    if (m_paused) Mix_Pause(ch);
}

void SdlAudio::stop(ComponentId source) {
    std::erase_if(m_pending, [&](const Request& r) { return r.source == source; });
    if (!m_open) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (m_channels[ch].source == source) {
            Mix_HaltChannel(ch);
            m_channels[ch] = {};
        }
}

void SdlAudio::keep_only(const std::unordered_map<ComponentId, float>& live) {
    std::erase_if(m_pending, [&](Request& r) {
        auto it = live.find(r.source);
        if (it == live.end()) return true;
        // A play still waiting takes the source's current volume, not the one it was asked with.
        r.volume = it->second;
        return false;
    });
    if (!m_open) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        ComponentId s = m_channels[ch].source;
        // Source 0 marks a channel with no owner. One whose sound has ended is forgotten below, so
        // a later stop() does not touch it.
        if (s == 0) continue;
        if (!Mix_Playing(ch)) {
            m_channels[ch] = {};
            continue;
        }
        auto it = live.find(s);
        if (it == live.end()) {
            Mix_HaltChannel(ch);
            m_channels[ch] = {};
        } else {
            Mix_Volume(ch, mixer_volume(it->second));
        }
    }
}

void SdlAudio::set_muted(bool muted) {
    m_muted = muted;
    // Before the device opens only the flag is kept; open() applies it through master_volume().
    if (m_open) Mix_MasterVolume(master_volume());
}

void SdlAudio::set_paused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    if (!m_open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int SdlAudio::playing() const {
    if (!m_open) return 0;
    int n = 0;
    // The mixer reports a paused channel as playing, so paused ones are left out explicitly.
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && !Mix_Paused(ch)) ++n;
    return n;
}

}  // namespace crumb::sdl
