#pragma once
// A sound file read, checked and decoded by the mixer (which must be open). A long
// sound is converted to the device's format a slice at a time (SoundDecode), so
// that no frame has to pay for all of it: a minute of music at another rate takes
// tens of milliseconds to resample in a browser.

#include <string>
#include <vector>

#include "backend/sdl/sdl_handles.hpp"

namespace crumb::sdl {

constexpr std::size_t kMaxSoundBytes = 64u << 20;

class SoundDecode {
public:
    // Source frames converted by one step: about a millisecond of work in a browser.
    static constexpr int kSliceFrames = 4096;

    SoundDecode() = default;
    ~SoundDecode();
    SoundDecode(const SoundDecode&) = delete;
    SoundDecode& operator=(const SoundDecode&) = delete;

    // Reads and checks the file; false with the reason ("the fmt chunk at byte 12:
    // has 0 channels") in `problem`.
    bool start(const std::string& path, std::string& problem);
    // Converts one more slice; true once the sound is whole.
    bool step();
    // The decoded sound once step() said it is whole; null with the reason.
    ChunkPtr take(std::string& problem);

private:
    bool grow(std::size_t bytes);
    bool put(const Uint8* bytes, Uint32 count);

    ChunkPtr m_whole;  // a sound the mixer decoded in one go
    Uint8* m_source = nullptr;
    Uint32 m_source_bytes = 0;
    Uint32 m_put = 0;
    int m_source_frame = 0;
    SDL_AudioStream* m_stream = nullptr;
    Uint8* m_out = nullptr;  // SDL_malloc'd: the chunk takes it over
    std::size_t m_out_bytes = 0;
    std::size_t m_out_capacity = 0;
    std::size_t m_out_length = 0;  // the whole sound's, in the device's format
    Uint8 m_silence = 0;
    int m_out_frame = 0;
    std::string m_problem;
    bool m_done = false;
};

// The whole sound decoded at once; null with the reason in `problem`.
ChunkPtr load_sound(const std::string& path, std::string& problem);

}  // namespace crumb::sdl
