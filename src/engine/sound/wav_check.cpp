/*
 * Walks the chunks of a RIFF WAVE file held in memory, without decoding its sound, and stops at
 * the first problem. A fmt chunk has to pass its checks before a data chunk is accepted. The first
 * data chunk with all its bytes present ends the walk with ok, so whatever follows it is not
 * looked at. Other chunks are stepped over by their stated size. The byte readers check no bounds,
 * so the length tests have to come before them.
 */
#include "engine/sound/wav_check.hpp"

#include <cstdint>

namespace crumb::sound {

namespace {

std::uint32_t u32(std::string_view b, std::size_t at) {
    auto c = [&](std::size_t i) {
        // Through unsigned char first: where char is signed, the byte 0x80 would widen to
        // 0xFFFFFF80 and spill into the higher bytes.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return c(0) | c(1) << 8 | c(2) << 16 | c(3) << 24;
}

std::uint32_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

WavCheck refuse(std::string place, std::string problem) {
    return {false, std::move(place), std::move(problem)};
}

// The encodings the mixer decodes: PCM, Microsoft and IMA ADPCM, float, A-law,
// mu-law, and the extensible header that wraps them.
bool known_format(std::uint32_t tag) {
    return tag == 1 || tag == 2 || tag == 3 || tag == 6 || tag == 7 || tag == 0x11 || tag == 0xFFFE;
}

}  // namespace

WavCheck check_wav(std::string_view b) {
    if (b.empty()) return refuse("the file", "is empty");
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return refuse("the header", "is not that of a RIFF WAVE file");
    bool have_format = false;
    std::uint32_t channels = 0, rate = 0, bits = 0, tag = 0;
    // A chunk header takes 8 bytes, so fewer than that at the end are ignored, and `left` below
    // cannot wrap under zero.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = u32(b, at + 4);
        const std::uint64_t left = b.size() - at - 8;
        const std::string place = "the " + std::string(id == "fmt " ? "fmt" : id) +
                                  " chunk at byte " + std::to_string(at);
        if (id == "fmt ") {
            // Both tests are needed: the fields read below reach byte at + 23, which is inside the
            // file only if 16 bytes follow the chunk header.
            if (size < 16 || left < 16) return refuse(place, "is too short for a sound's format");
            tag = u16(b, at + 8);
            channels = u16(b, at + 10);
            rate = u32(b, at + 12);
            bits = u16(b, at + 22);
            const std::uint32_t align = u16(b, at + 20);
            if (!known_format(tag))
                return refuse(place, "has the encoding " + std::to_string(tag) +
                                         ", which the game cannot play");
            if (channels < 1 || channels > 8)
                return refuse(place, "has " + std::to_string(channels) +
                                         " channels (a sound has from 1 to 8)");
            if (rate < 1000 || rate > 384000)
                return refuse(place, "has a rate of " + std::to_string(rate) +
                                         " a second (from 1000 to 384000 play)");
            if ((tag == 1 || tag == 3) && (bits == 0 || bits % 8 || bits > 64))
                return refuse(place, "has " + std::to_string(bits) + " bits a sample");
            // Two channels of 16 bits need blocks of 2 * 16 / 8 = 4 bytes; the compressed
            // encodings and the extensible header skip this test.
            if ((tag == 1 || tag == 3) && align != channels * bits / 8)
                return refuse(place, "has blocks of " + std::to_string(align) +
                                         " bytes, not the channels' " +
                                         std::to_string(channels * bits / 8));
            have_format = true;
        } else if (id == "data") {
            if (!have_format) return refuse(place, "comes before the fmt chunk");
            if (size == 0) return refuse(place, "is empty: there is no sound in the file");
            if (size > left)
                return refuse(place, "says " + std::to_string(size) + " bytes of sound, but only " +
                                         std::to_string(left) + " follow");
            return {true, {}, {}};
        }
        if (size > left)
            return refuse(place, "says " + std::to_string(size) + " bytes, but only " +
                                     std::to_string(left) + " follow");
        // An odd size is followed by a pad byte: a size of 5 moves on by 8 + 5 + 1 = 14. If the
        // last pad byte is absent, `at` passes the end and the loop stops.
        at += 8 + size + (size & 1);
    }
    return refuse("the file",
                  have_format ? "has no data chunk: there is no sound in it" : "has no fmt chunk");
}

}  // namespace crumb::sound
