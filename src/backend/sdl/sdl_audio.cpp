#include "backend/sdl/sdl_audio.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "backend/sdl/sound_load.hpp"

namespace crumb::sdl {

namespace {
int mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio(bool enabled, bool later) {
    if (!enabled) return;
    m_waiting = true;
    if (!later) open();
}

void SdlAudio::open() {
    if (!m_waiting) return;
    m_waiting = false;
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
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS &&
        channels <= Limiter::kMaxChannels) {
        m_limiter = std::make_unique<Limiter>(rate, channels);
        Mix_SetPostMix(&SdlAudio::post_mix, this);
    }
    Mix_MasterVolume(master_volume());
    for (const Request& r : pending) play(r.source, r.path, r.loop, r.volume, r.one_shot);
}

SdlAudio::~SdlAudio() {
    if (!m_open) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::post_mix(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->m_limiter->process(
        {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2});
}

int SdlAudio::master_volume() const {
    if (m_muted) return 0;
    // With the limiter, the channels are mixed with headroom and brought back after.
    return m_limiter ? mixer_volume(Limiter::kHeadroom) : MIX_MAX_VOLUME;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second.get();
    // A file that will not load is named once, remembered as null and not tried again.
    std::string problem;
    ChunkPtr loaded = load_sound(path, problem);
    if (!loaded && m_warn) m_warn("sound " + path + " is not played: " + problem);
    return m_chunks.emplace(path, std::move(loaded)).first->second.get();
}

void SdlAudio::preload(const std::string& path) {
    if (m_open) chunk(path);
}

void SdlAudio::preload_later(const std::vector<std::string>& paths) {
    m_later.assign(paths.rbegin(), paths.rend());
}

void SdlAudio::preload_some(double budget_ms) {
    const auto started = std::chrono::steady_clock::now();
    auto spent = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    };
    while (m_open && !m_later.empty() && spent() < budget_ms) {
        chunk(m_later.back());
        m_later.pop_back();
    }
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
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    if (!one_shot) {
        for (int ch = 0; ch < kChannels; ++ch)
            if (m_channels[ch].source == source && m_channels[ch].main) {
                Mix_HaltChannel(ch);
                m_channels[ch] = {};
            }
    }
    int ch = Mix_PlayChannel(-1, c, !one_shot && loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
    m_channels[ch] = {source, !one_shot};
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
        r.volume = it->second;
        return false;
    });
    if (!m_open) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        ComponentId s = m_channels[ch].source;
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
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && !Mix_Paused(ch)) ++n;
    return n;
}

}  // namespace crumb::sdl
