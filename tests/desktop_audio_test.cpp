// Sound through SDL_mixer on SDL's dummy audio device: a source plays, stops and
// plays one-shots as the game asks; the sounds of a source that is gone stop;
// mute and pause hold the whole mix.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/sdl/sdl_audio.hpp"
#include "backend/sdl/sdl_backend.hpp"
#include "render_fixture.hpp"

namespace crumb::sdl {
namespace {

// A mono 16-bit tone, long enough to be still playing when the test looks, even on
// a machine so busy that a test stalls for seconds.
void write_tone(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.125))));
}

struct Sound : ::testing::Test {
    Sound() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = std::filesystem::temp_directory_path() / ("crumb-audio-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        tone = (dir / "tone.wav").string();
        write_tone(tone, 30);
        audio = std::make_unique<SdlAudio>(true);
    }
    ~Sound() override {
        audio.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string tone;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(Sound, ASourceRestartsItsClipButOneShotsOverlap) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->play(1, tone, true, 1, false);
    audio->play(1, tone, true, 1, false);  // the same source again: a restart
    EXPECT_EQ(audio->playing(), 1);
    audio->play(1, tone, false, 1, true);
    audio->play(1, tone, false, 1, true);
    audio->play(2, tone, false, 1, false);
    EXPECT_EQ(audio->playing(), 4);
    audio->stop(1);  // its clip and its one-shots
    EXPECT_EQ(audio->playing(), 1);
}

TEST_F(Sound, SoundsOfSourcesThatAreGoneStop) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->play(1, tone, true, 1, false);
    audio->play(2, tone, true, 1, false);
    audio->play(3, tone, false, 1, true);
    audio->keep_only({{2, 0.5f}});
    EXPECT_EQ(audio->playing(), 1);
}

TEST_F(Sound, PauseHoldsEverySoundAndResumeLetsThemGoOn) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->play(1, tone, true, 1, false);
    audio->set_paused(true);
    EXPECT_EQ(audio->playing(), 0);
    audio->play(2, tone, false, 1, true);  // a sound started while paused waits too
    EXPECT_EQ(audio->playing(), 0);
    audio->set_paused(false);
    EXPECT_EQ(audio->playing(), 2);
}

TEST_F(Sound, MuteSilencesTheMixWithoutStoppingIt) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->play(1, tone, true, 1, false);
    // Unmuted, the channels are mixed with the limiter's headroom.
    const int unmuted = Mix_MasterVolume(-1);
    EXPECT_GT(unmuted, 0);
    audio->set_muted(true);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_EQ(audio->playing(), 1);
    audio->set_muted(false);
    EXPECT_EQ(Mix_MasterVolume(-1), unmuted);
}

TEST_F(Sound, ADeviceOpenedLaterStartsWhatWasAskedMeanwhile) {
    // The window shows its first frame before the device opens: the sounds of that
    // frame start when it does, as the game left them by then.
    audio.reset();
    audio = std::make_unique<SdlAudio>(true, true);
    EXPECT_FALSE(audio->available());
    audio->set_muted(true);
    audio->play(1, tone, true, 1, false);
    audio->play(1, tone, true, 1, false);  // a restart, not a second sound
    audio->play(1, tone, false, 1, true);  // a one-shot beside it
    audio->play(2, tone, true, 1, false);
    audio->stop(2);  // stopped before it could start
    audio->play(3, tone, true, 1, false);
    audio->keep_only({{1, 0.5f}});  // source 3 is gone
    EXPECT_EQ(audio->playing(), 0);
    audio->open();
    ASSERT_TRUE(audio->available()) << audio->problem();
    // Opening decodes nothing: the sounds start once decoded ahead.
    EXPECT_EQ(audio->decoded(), 0u);
    EXPECT_EQ(audio->playing(), 0);
    while (audio->preloading()) audio->preload_some(1);
    EXPECT_EQ(audio->playing(), 2);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);  // muted before it opened, muted now
    audio->open();                       // once only
    EXPECT_EQ(audio->playing(), 2);
}

TEST_F(Sound, AFileThatWillNotLoadIsSkippedWithOneWarning) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    std::vector<std::string> warnings;
    audio->set_warning_hook([&](const std::string& w) { warnings.push_back(w); });
    // A header whose data chunk claims 4 GB: the mixer gave silence and no word.
    std::ofstream((dir / "huge.wav").string(), std::ios::binary) << std::string(
        "RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0"
        "\x44\xac\0\0\x02\0\x10\0data\xf0\xff\xff\xff\0\0\0\0",
        48);
    for (int i = 0; i < 3; ++i) {
        audio->play(1, (dir / "missing.wav").string(), false, 1, false);
        audio->play(2, (dir / "huge.wav").string(), false, 1, false);
    }
    EXPECT_EQ(audio->playing(), 0);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("missing.wav is not played: cannot be read"), std::string::npos);
    EXPECT_NE(warnings[1].find("huge.wav is not played: the data chunk at byte 36: says 4294967280 "
                               "bytes of sound, but only 4 follow"),
              std::string::npos)
        << warnings[1];
}

// The window's backend, on the offscreen video driver but with its sound, and a
// world that plays through it.
struct WindowWorld {
    static SdlBackendConfig config() {
        testing::use_offscreen_sdl();
        SdlBackendConfig c;
        c.width = 240;
        c.height = 160;
        return c;
    }
    SdlBackend backend{config()};
    std::ostringstream out;
    StreamLog log{out};
    testing::MapStore store;
    ScriptRegistry registry;
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, nullptr, ads};
};

TEST_F(Sound, TheGamesSourcesPlayThroughTheBackendAndFallSilentWhenDestroyed) {
    // The fixture's own device goes first: its thread reads the environment while
    // it starts, and setting a variable meanwhile can pull the table from under it.
    audio.reset();
    WindowWorld window;
    SdlBackend& backend = window.backend;
    World& world = window.world;
    ASSERT_TRUE(backend.audio().available()) << backend.audio().problem();
    AudioClip clip{"tone", tone};
    GameObject& music = world.create_object("music");
    auto* source = music.add<AudioSource>();
    source->clip = &clip;
    source->loop = true;
    GameObject& click = world.create_object("click");
    click.add<AudioSource>();

    source->play();
    click.get<AudioSource>()->play_one_shot(&clip);
    world.step(1.0 / 60);
    backend.draw_frame(world);
    EXPECT_EQ(backend.audio().playing(), 2);
    source->stop();
    EXPECT_EQ(backend.audio().playing(), 1);
    world.destroy(click);
    world.step(1.0 / 60);
    backend.draw_frame(world);
    EXPECT_EQ(backend.audio().playing(), 0);
}

// Decoding ahead, timed by a clock that counts the slices converted (a millisecond
// each), so what a budget allows is exact whatever the machine's speed.
struct Ahead : Sound {
    Ahead() {
        audio->set_clock([this] { return static_cast<double>(audio->slices()); });
        for (auto [name, seconds] : {std::pair{"tick", 0.05}, {"short", 0.5}, {"long", 3.0}}) {
            sounds[name] = (dir / (std::string(name) + ".wav")).string();
            write_tone(sounds[name], seconds);
        }
    }
    // Slices a tone of that many seconds takes.
    static unsigned long slices_of(double seconds) {
        const auto frames = static_cast<unsigned long>(22050 * seconds);
        return (frames + SoundDecode::kSliceFrames - 1) / SoundDecode::kSliceFrames;
    }
    unsigned long call(double budget_ms) {
        const unsigned long before = audio->slices();
        audio->preload_some(budget_ms);
        return audio->slices() - before;
    }
    std::map<std::string, std::string> sounds;
};

TEST_F(Ahead, EachCallKeepsToItsBudgetAndLongSoundsAreSpreadOverCalls) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->preload_later({sounds["long"], sounds["tick"], sounds["short"]});
    const unsigned long all = slices_of(3.0) + slices_of(0.05) + slices_of(0.5);
    ASSERT_GT(slices_of(3.0), 8u);  // the long one alone is more than one budget
    unsigned long done = 0;
    int calls = 0;
    while (audio->preloading()) {
        const unsigned long slices = call(4);
        ++calls;
        done += slices;
        if (audio->preloading())
            EXPECT_EQ(slices, 4u) << "call " << calls;
        else
            EXPECT_LE(slices, 4u);
    }
    EXPECT_EQ(done, all);
    EXPECT_EQ(audio->decoded(), 3u);
    // Decoded, a sound plays without decoding again.
    audio->play(1, sounds["long"], false, 1, false);
    EXPECT_EQ(audio->slices(), all);
    EXPECT_EQ(audio->playing(), 1);
}

TEST_F(Ahead, AFramePastItsBudgetStillMovesOnOneSlice) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->preload_later({sounds["long"]});
    for (double budget : {0.0, -3.0, 0.5}) EXPECT_EQ(call(budget), 1u) << budget;
    EXPECT_EQ(call(4), 4u);
}

TEST_F(Ahead, TheSceneNowShowingGoesBeforeTheNextAndAPlayFinishesItsSoundAtOnce) {
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->preload_later({sounds["long"]});
    call(2);  // the next scene's long sound is under way
    audio->preload(sounds["short"]);
    audio->preload(sounds["tick"]);
    // Without the next scene's, only what is under way goes on, then the scene's own.
    while (audio->preloading_now()) audio->preload_some(3, false);
    EXPECT_EQ(audio->decoded(), 3u);
    EXPECT_FALSE(audio->preloading());

    // A sound played half decoded is finished there and then, not begun again.
    audio.reset();
    audio = std::make_unique<SdlAudio>(true);
    audio->set_clock([this] { return static_cast<double>(audio->slices()); });
    audio->preload(sounds["long"]);
    call(3);
    audio->play(1, sounds["long"], false, 1, false);
    EXPECT_EQ(audio->playing(), 1);
    EXPECT_EQ(audio->slices(), slices_of(3.0));
    EXPECT_FALSE(audio->preloading());
}

TEST_F(Ahead, TheScenesShortSoundsAreDecodedBeforeItsLongOnes) {
    // A click is played soon after a scene opens; music can wait a few frames.
    ASSERT_TRUE(audio->available()) << audio->problem();
    audio->preload(sounds["long"]);
    audio->preload(sounds["short"]);
    audio->preload(sounds["tick"]);
    EXPECT_EQ(call(slices_of(0.05) + slices_of(0.5)), slices_of(0.05) + slices_of(0.5));
    EXPECT_EQ(audio->decoded(), 2u);
    const unsigned long slices = audio->slices();
    audio->play(1, sounds["tick"], false, 1, true);
    audio->play(2, sounds["short"], false, 1, true);
    EXPECT_EQ(audio->slices(), slices);    // both were whole already
    EXPECT_TRUE(audio->preloading_now());  // the long one is still to come
}

TEST_F(Ahead, ASoundAskedForBeforeTheDeviceOpenedStartsOnceItIsWhole) {
    audio.reset();
    audio = std::make_unique<SdlAudio>(true, true);
    audio->set_clock([this] { return static_cast<double>(audio->slices()); });
    audio->play(1, sounds["long"], true, 1, false);
    audio->open();
    ASSERT_TRUE(audio->available()) << audio->problem();
    for (unsigned long i = 1; i < slices_of(3.0); ++i) {
        audio->preload_some(0);
        ASSERT_EQ(audio->playing(), 0) << "after slice " << i;
    }
    audio->preload_some(0);
    EXPECT_EQ(audio->playing(), 1);
}

TEST_F(Ahead, SlicedDecodingGivesTheSamplesTheMixerGivesWhole) {
    // The slices' seams must not click: against the mixer's own decoding of the file.
    ASSERT_TRUE(audio->available()) << audio->problem();
    ChunkPtr whole(Mix_LoadWAV(sounds["long"].c_str()));
    ASSERT_TRUE(whole) << Mix_GetError();
    std::string problem;
    SoundDecode sliced;
    ASSERT_TRUE(sliced.start(sounds["long"], problem)) << problem;
    int steps = 1;
    while (!sliced.step()) ++steps;
    EXPECT_GT(steps, 8);
    ChunkPtr ours = sliced.take(problem);
    ASSERT_TRUE(ours) << problem;
    const auto* a = reinterpret_cast<const std::int16_t*>(whole->abuf);
    const auto* b = reinterpret_cast<const std::int16_t*>(ours->abuf);
    ASSERT_EQ(ours->alen, whole->alen);  // to the end: no moment held back
    int worst = 0;
    for (std::size_t i = 0; i < whole->alen / 2; ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, 2);
}

// A script that plays a clip of its own as a one-shot, as a button plays its click.
class Chime : public ScriptOf<Chime> {
public:
    static constexpr const char* kClassName = "Chime";
    static void describe(ScriptTable<Chime>& t) { t.field("ring", &Chime::ring); }
    const AudioClip* ring = nullptr;
};

TEST_F(Sound, AClipThatAScriptNamesIsDecodedBeforeItsFirstPlay) {
    audio.reset();
    WindowWorld window;
    SdlBackend& backend = window.backend;
    World& world = window.world;
    ASSERT_TRUE(backend.audio().available()) << backend.audio().problem();
    const std::string chime = (dir / "chime.wav").string();
    write_tone(chime, 0.2);
    AudioClip clip{"chime", chime};
    GameObject& bell = world.create_object("bell");
    auto* source = bell.add<AudioSource>();  // no clip of its own
    world.add_script<Chime>(bell)->ring = &clip;
    for (int i = 0; i < 30 && (i == 0 || backend.audio().preloading()); ++i) {
        world.step(1.0 / 60);
        backend.draw_frame(world);
    }
    EXPECT_EQ(backend.audio().decoded(), 1u);
    const unsigned long slices = backend.audio().slices();
    source->play_one_shot(&clip);
    EXPECT_EQ(backend.audio().playing(), 1);
    EXPECT_EQ(backend.audio().slices(), slices);  // nothing left to decode at the play
}

TEST(SdlAudio, WithoutSoundEveryCallIsHarmless) {
    SdlAudio off(false);
    EXPECT_FALSE(off.available());
    off.play(1, "whatever.wav", true, 1, false);
    off.stop(1);
    off.set_paused(true);
    off.set_muted(true);
    EXPECT_EQ(off.playing(), 0);
}

}  // namespace
}  // namespace crumb::sdl
