// What --check-content does with pictures and sounds: every bad file refused with
// one line naming it, the place in it and the problem; the good ones pass.

#include <gtest/gtest.h>

#include <cstdint>

#include "backend/sdl/media_check.hpp"
#include "backend/sdl/sound_load.hpp"
#include "content_test_support.hpp"
#include "engine/picture/svg_check.hpp"

namespace crumb::testing {
namespace {

using testing_support::TempContent;

// A WAV file: its fmt fields, the data length its header claims, and the bytes of
// sound that follow.
std::string wav(int channels, int rate, int bits, std::uint32_t claimed, std::size_t actual,
                int tag = 1) {
    // The bytes go down in file order, so the chunks always sit at the same places: the fmt chunk
    // begins at byte 12, its 16 bytes of fields at byte 20, the data chunk at byte 36 and the
    // sound at byte 44. The expected messages below quote bytes 12 and 36, so a field added here
    // would shift them.
    std::string b;
    // WAV numbers are little-endian, lowest byte first: the fmt length 16 becomes 10 00 00 00 in
    // hex. The shift binds tighter than the mask, so one byte is picked per turn.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i) & 0xff);
    };
    auto u16 = [&](std::uint32_t v) {
        b += static_cast<char>(v & 0xff);
        b += static_cast<char>(v >> 8 & 0xff);
    };
    b += "RIFF";
    // The RIFF size counts what follows its own 8 bytes: 36 more bytes of header plus the sound.
    // It uses the actual length, so a false claim stands in the data chunk alone.
    u32(static_cast<std::uint32_t>(36 + actual));
    b += "WAVEfmt ";
    u32(16);
    u16(tag);
    u16(channels);
    u32(rate);
    // Bytes a second: 22050 * 1 * 16 / 8 gives 44100. The next field, bytes per sample frame, is a
    // whole-number division too, so 12 bits in one channel gives 1.
    u32(rate * channels * bits / 8);
    u16(channels * bits / 8);
    u16(bits);
    b += "data";
    u32(claimed);
    b += std::string(actual, '\x10');
    return b;
}

const std::string kPicture = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">";

// Builds a content folder with one good sound and the file under test, then returns what
// check_media says of it: the problem's line, or an empty string when the media pass.
std::string checked(const std::string& file, const std::string& text,
                    std::vector<std::string>* warnings = nullptr) {
    TempContent content;
    // Both folders start out empty, so a complaint can come from nothing but the files written
    // below.
    for (const char* folder : {"pictures", "sounds"}) {
        std::filesystem::remove_all(content.root / folder);
        std::filesystem::create_directories(content.root / folder);
    }
    content.write("sounds/fine.wav", wav(1, 22050, 16, 200, 200));
    // A case may name a deeper folder, such as pictures/bed, which the loop above has not made.
    std::filesystem::create_directories((content.root / file).parent_path());
    content.write(file, text);
    ContentStore store(content.root);
    std::vector<std::string> seen;
    std::string problem = sdl::check_media(store, seen);
    // The caller's list is replaced, not added to, so one vector can serve several calls and shows
    // the last call's warnings.
    if (warnings) *warnings = seen;
    return problem;
}

TEST(MediaCheck, RefusesEachBadFileWithOneLine) {
    struct Case {
        const char* file;
        std::string text;
        const char* line;
    };
    // Each expected line is the start of the message, not the whole of it. In the cut file 30
    // bytes remain, so the fmt chunk has 10 of its 16 bytes of fields. 0xFFFFFFF0 is the
    // 4294967280 quoted for the huge one, and 0x55 is the encoding 85.
    const Case cases[] = {
        {"pictures/crash.svg",
         kPicture + R"~(<linearGradient id="g" y2="1e39"><stop/><stop/></linearGradient></svg>)~",
         "content/pictures/crash.svg: line 1, <linearGradient>: y2 holds 1e+39"},
        {"pictures/bed/hang.svg",
         kPicture + "\n<line x2=\"1e30\" stroke=\"red\" stroke-dasharray=\"1\"/></svg>",
         "content/pictures/bed/hang.svg: line 2, <line>: x2 holds 1e+30"},
        {"pictures/nostops.svg", kPicture + "\n<radialGradient id=\"r\"/><circle r=\"5\"/></svg>",
         "content/pictures/nostops.svg: line 2, gradient \"r\": it has no <stop>"},
        {"pictures/inf.svg",
         R"~(<svg xmlns="http://www.w3.org/2000/svg" width="inf" height="10"><rect/></svg>)~",
         "content/pictures/inf.svg: line 1, <svg>: width \"inf\" is not a size"},
        {"pictures/empty.svg", kPicture + "</svg>", "content/pictures/empty.svg: it draws nothing"},
        {"sounds/empty.wav", "", "content/sounds/empty.wav: the file: is empty"},
        {"sounds/cut.wav", wav(1, 22050, 16, 200, 200).substr(0, 30),
         "content/sounds/cut.wav: the fmt chunk at byte 12: is too short"},
        {"sounds/mute.wav", wav(0, 22050, 16, 200, 200),
         "content/sounds/mute.wav: the fmt chunk at byte 12: has 0 channels"},
        {"sounds/still.wav", wav(1, 0, 16, 200, 200),
         "content/sounds/still.wav: the fmt chunk at byte 12: has a rate of 0"},
        {"sounds/huge.wav", wav(2, 44100, 16, 0xFFFFFFF0u, 64),
         "content/sounds/huge.wav: the data chunk at byte 36: says 4294967280 bytes of sound, but "
         "only 64 follow"},
        {"sounds/silent.wav", wav(1, 22050, 16, 0, 0),
         "content/sounds/silent.wav: the data chunk at byte 36: is empty"},
        {"sounds/odd.wav", wav(1, 22050, 12, 200, 200),
         "content/sounds/odd.wav: the fmt chunk at byte 12: has 12 bits a sample"},
        {"sounds/mp3.wav", wav(1, 22050, 16, 200, 200, 0x55),
         "content/sounds/mp3.wav: the fmt chunk at byte 12: has the encoding 85"},
        {"sounds/text.wav", "RIFF, but not really", "content/sounds/text.wav: the header"},
        {"sounds/noise.ogg", "OggS and then nothing",
         "content/sounds/noise.ogg: the mixer cannot decode it"},
        // Files are read up to one byte past their limit, never further.
        {"pictures/vast.svg",
         kPicture + std::string(crumb::picture::Limits::kMaxBytes, ' ') + "</svg>",
         "content/pictures/vast.svg: is 1048577 bytes, more than 1048576 a picture may take"},
        {"sounds/long.ogg", std::string(sdl::kMaxSoundBytes + 1, 'x'),
         "content/sounds/long.ogg: is larger than 64 MB"},
        {"sounds/just.ogg", std::string(sdl::kMaxSoundBytes, 'x'),
         "content/sounds/just.ogg: the mixer cannot decode it"},
    };
    for (const Case& c : cases) {
        std::string line = checked(c.file, c.text);
        // Searching backwards from position 0 can match at the very start alone, so this means
        // "begins with". An empty result, which stands for no problem, fails here too.
        EXPECT_EQ(line.rfind(c.line, 0), 0u) << c.file << "\n  got: " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(MediaCheck, GoodPicturesAndSoundsPassAndAPictureOutOfShapeIsAWarning) {
    // Two outcomes are kept apart: the returned problem stays empty for both pictures, while the
    // second, 10 by 900 around a square viewBox, leaves a warning.
    std::vector<std::string> warnings;
    EXPECT_EQ(checked("pictures/fine.svg", kPicture + "<rect width=\"5\" height=\"5\"/></svg>",
                      &warnings),
              "");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(checked("pictures/tall.svg",
                      R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="900")~"
                      R"~( viewBox="0 0 10 10"><rect width="5" height="5"/></svg>)~",
                      &warnings),
              "");
    // The test must stop here on a wrong count, since the next check reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "content/pictures/tall.svg: its width and height disagree with its viewBox; it is "
              "drawn by the viewBox");
}

}  // namespace
}  // namespace crumb::testing
