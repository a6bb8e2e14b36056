#include "backend/sdl/sound_load.hpp"

#include "backend/sdl/bounded_read.hpp"
#include "engine/sound/wav_check.hpp"

namespace crumb::sdl {

ChunkPtr load_sound(const std::string& path, std::string& problem) {
    std::optional<std::string> read = read_at_most(path, kMaxSoundBytes);
    if (!read) {
        problem = "cannot be read";
        return {};
    }
    const std::string& bytes = *read;
    if (bytes.size() > kMaxSoundBytes) {
        problem = "is larger than " + std::to_string(kMaxSoundBytes >> 20) + " MB";
        return {};
    }
    if (path.ends_with(".wav")) {
        sound::WavCheck wav = sound::check_wav(bytes);
        if (!wav.ok) {
            problem = wav.message();
            return {};
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    ChunkPtr chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk) problem = std::string("the mixer cannot decode it: ") + Mix_GetError();
    return chunk;
}

}  // namespace crumb::sdl
