/*
 * Turns a sound file into a mixer chunk, either at once or spread over many short calls. start()
 * reads and checks the file. A file not named .wav is decoded there whole, and a WAV already in
 * the device's format needs no conversion, so in both cases step() has nothing left to do. Other
 * WAVs pass through an SDL audio stream, one slice a step(), into a buffer that take() hands to
 * the chunk. The device must be open before start(), because its format decides the conversion.
 */
#include "backend/sdl/sound_load.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "backend/sdl/bounded_read.hpp"
#include "engine/sound/wav_check.hpp"

namespace crumb::sdl {

namespace {

int frame_bytes(SDL_AudioFormat format, int channels) {
    return SDL_AUDIO_BITSIZE(format) / 8 * channels;
}

std::string mixer_problem(const char* error) {
    return std::string("the mixer cannot decode it: ") + error;
}

}  // namespace

// A decode may be dropped at any stage: whatever was never made, or was handed on by take(), is
// null here, and SDL's free functions accept null.
SoundDecode::~SoundDecode() {
    if (m_stream) SDL_FreeAudioStream(m_stream);
    SDL_FreeWAV(m_source);
    SDL_free(m_out);
}

bool SoundDecode::start(const std::string& path, std::string& problem) {
    const std::optional<std::string> read = read_at_most(path, kMaxSoundBytes);
    if (!read) {
        problem = "cannot be read";
        return false;
    }
    const std::string& bytes = *read;
    if (bytes.size() > kMaxSoundBytes) {
        problem = "is larger than " + std::to_string(kMaxSoundBytes >> 20) + " MB";
        return false;
    }
    const bool wav = path.ends_with(".wav");
    // Only WAV files have a check here; for the others a ready-made good result stands in, and the
    // mixer's own decoder decides.
    if (const sound::WavCheck check = wav ? sound::check_wav(bytes) : sound::WavCheck{true, {}, {}};
        !check.ok) {
        problem = check.message();
        return false;
    }
    // SDL reads straight from `bytes` without copying, so the text must outlive the load calls
    // below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        problem = mixer_problem(SDL_GetError());
        return false;
    }
    if (!wav) {
        // Compressed sounds are decoded by the mixer whole.
        m_whole.reset(Mix_LoadWAV_RW(rw, 1));
        m_done = true;
        if (!m_whole) problem = mixer_problem(Mix_GetError());
        return m_whole != nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    SDL_AudioSpec spec;
    // No loader has taken `rw` over yet, so this exit closes it by hand; the load calls are passed
    // 1 and close it themselves, even when they fail.
    if (!Mix_QuerySpec(&rate, &format, &channels)) {
        SDL_RWclose(rw);
        problem = mixer_problem("no sound device is open");
        return false;
    }
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &m_source, &m_source_bytes)) {
        problem = mixer_problem(SDL_GetError());
        return false;
    }
    m_source_frame = frame_bytes(spec.format, spec.channels);
    m_out_frame = frame_bytes(format, channels);
    // The stream accepts whole frames only, so a torn last one is cut: 10 bytes of 4-byte frames
    // become 8.
    m_source_bytes -= m_source_bytes % static_cast<Uint32>(m_source_frame);
    if (spec.format == format && spec.channels == channels && spec.freq == rate) {
        // Already the device's format: the samples are the chunk's as they are.
        std::swap(m_out, m_source);
        m_out_bytes = m_source_bytes;
        m_done = true;
        return true;
    }
    m_stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, format,
                                  static_cast<Uint8>(channels), rate);
    if (!m_stream) {
        problem = mixer_problem(SDL_GetError());
        return false;
    }
    // As long as the sound is at the device's rate, as the mixer makes it whole.
    const auto frames = static_cast<std::size_t>(
        std::ceil(static_cast<double>(m_source_bytes / m_source_frame) * rate / spec.freq));
    // 1000 mono frames at 22050 Hz for a 44100 Hz, 16-bit stereo device give 2000 frames of 4
    // bytes, so 8000 bytes.
    m_out_length = frames * static_cast<std::size_t>(m_out_frame);
    m_silence = spec.format == AUDIO_U8 ? 0x80 : 0;
    return grow(m_out_length) || (problem = "is too large to decode", false);
}

// When SDL_realloc fails the old block is still valid and stays in m_out, so the destructor frees
// it.
bool SoundDecode::grow(std::size_t bytes) {
    if (bytes <= m_out_capacity) return true;
    auto* grown = static_cast<Uint8*>(SDL_realloc(m_out, bytes));
    if (!grown) return false;
    m_out = grown;
    m_out_capacity = bytes;
    return true;
}

// A failure also sets m_done, which ends the caller's loop; take() then reports m_problem.
bool SoundDecode::put(const Uint8* bytes, Uint32 count) {
    if (SDL_AudioStreamPut(m_stream, bytes, static_cast<int>(count)) == 0) return true;
    m_problem = mixer_problem(SDL_GetError());
    m_done = true;
    return false;
}

// True means finished, not succeeded: only take() tells the two apart. With 10000 source frames
// the steps convert 4096, 4096 and 1808.
bool SoundDecode::step() {
    if (m_done) return true;
    const Uint32 slice = static_cast<Uint32>(kSliceFrames * m_source_frame);
    const Uint32 piece = std::min(m_source_bytes - m_put, slice);
    if (!put(m_source + m_put, piece)) return true;
    m_put += piece;
    const bool last = m_put == m_source_bytes;
    if (last) {
        // The stream holds back the sound's last moments until more follows: silence
        // after the end pushes them out (the mixer's whole decoding pads with silence
        // too), and the sound is cut back to its own length below.
        const std::vector<Uint8> silence(slice, m_silence);
        // Silence is added only while the output is short of its full length, and at most four
        // slices of it, so the loop ends even if the stream yields nothing.
        for (int i = 0;
             i < 4 && m_out_bytes + static_cast<std::size_t>(SDL_AudioStreamAvailable(m_stream)) <
                          m_out_length;
             ++i)
            if (!put(silence.data(), slice)) return true;
        SDL_AudioStreamFlush(m_stream);
    }
    for (int ready; (ready = SDL_AudioStreamAvailable(m_stream)) > 0;) {
        if (!grow(m_out_bytes + static_cast<std::size_t>(ready))) {
            m_problem = "is too large to decode";
            return m_done = true;
        }
        const int got = SDL_AudioStreamGet(m_stream, m_out + m_out_bytes, ready);
        if (got <= 0) break;
        m_out_bytes += static_cast<std::size_t>(got);
    }
    if (last) {
        m_out_bytes = std::min(m_out_bytes, m_out_length);
        m_done = true;
    }
    return m_done;
}

ChunkPtr SoundDecode::take(std::string& problem) {
    if (m_whole) return std::move(m_whole);
    if (!m_problem.empty() || !m_out) {
        problem = m_problem.empty() ? mixer_problem("nothing was decoded") : m_problem;
        return {};
    }
    // The chunk points at m_out instead of copying it, so m_out is let go below; otherwise the
    // destructor would free samples still in use.
    ChunkPtr chunk(Mix_QuickLoad_RAW(m_out, static_cast<Uint32>(m_out_bytes)));
    if (!chunk) {
        problem = mixer_problem(Mix_GetError());
        return {};
    }
    chunk->allocated = 1;  // the chunk frees the samples with itself
    m_out = nullptr;
    return chunk;
}

ChunkPtr load_sound(const std::string& path, std::string& problem) {
    SoundDecode decode;
    if (!decode.start(path, problem)) return {};
    while (!decode.step()) {
    }
    return decode.take(problem);
}

}  // namespace crumb::sdl
