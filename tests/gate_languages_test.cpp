// The parental gate's words in every language it speaks: drawn with a font that
// has all their letters, Arabic from right to left, wrapped where their readers
// expect; and the language chosen from the system's settings.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/session/language.hpp"
#include "backend/sdl/text_cache.hpp"
#include "backend/sdl/text_wrap.hpp"
#include "game/shell/gate_words.hpp"
#include "render_fixture.hpp"

using namespace crumb;

namespace {

// A text cache drawing into a surface of its own, once SDL and its font library
// are up (the backend starts them).
struct Labels {
    Labels()
        : backend(
              (crumb::testing::use_offscreen_sdl(), crumb::testing::RenderFixture::config(64, 64))),
          surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          text(renderer, CRUMB_FONT_FILE) {}
    ~Labels() {
        text.clear();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    sdl::SdlBackend backend;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    sdl::TextCache text;
};

TEST(GateLanguages, EveryLanguageHasEveryLetterInItsFontAndDraws) {
    Labels labels;
    ASSERT_TRUE(labels.text.has_font());
    ASSERT_GE(all_gate_words().size(), 14u);
    for (const GateWords& w : all_gate_words()) {
        std::string numbers;
        for (std::string_view n : w.numbers) numbers += std::string(n) + std::string(w.separator);
        for (std::string_view piece : {w.title, w.why, w.ask, std::string_view(numbers)}) {
            const std::string text(piece);
            const char32_t missing = labels.text.missing_glyph(text);
            EXPECT_EQ(missing, 0u) << w.language << ": U+" << std::hex
                                   << static_cast<unsigned>(missing) << " in \"" << text << "\"";
            EXPECT_GT(labels.text.get(text, 24, 300).width, 0) << w.language << ": " << text;
        }
    }
}

TEST(GateLanguages, ArabicRunsFromRightToLeft) {
    Labels labels;
    // Kaf is the only tall letter: from right to left it stands at the right end,
    // after it (to its left) the low full stops.
    const auto size = labels.text.get("ك....", 60);
    ASSERT_NE(size.texture, nullptr);
    // Drawn into a picture of the label's size, to read its pixels back.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    sdl::TextCache own(r, CRUMB_FONT_FILE);
    const auto label = own.get("ك....", 60);
    SDL_RenderCopy(r, label.texture, nullptr, nullptr);
    SDL_RenderPresent(r);
    int tall_left = label.width, tall_right = -1;
    const auto* px = static_cast<const Uint32*>(target->pixels);
    for (int y = 0; y < label.height / 3; ++y)
        for (int x = 0; x < label.width; ++x)
            if ((px[y * target->pitch / 4 + x] >> 24) > 128) {
                tall_left = std::min(tall_left, x);
                tall_right = std::max(tall_right, x);
            }
    own.clear();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    ASSERT_GE(tall_right, 0) << "nothing tall drawn";
    EXPECT_GT(tall_left, label.width / 2)
        << "kaf at " << tall_left << ".." << tall_right << " of " << label.width;
}

// Each character 10 pixels wide, a space too.
int tens(std::string_view s) {
    int n = 0;
    for (std::size_t at = 0; at < s.size(); ++n) sdl::next_code_point(s, at);
    return n * 10;
}

TEST(GateLanguages, LinesBreakAtSpacesOrBetweenCharactersButNeverBeforeAClosingMark) {
    struct Case {
        const char* text;
        int width;
        bool between;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nine, six, eight, one", 110, false, {"nine, six,", "eight, one"}},
        {"short", 500, false, {"short"}},
        {"overlongword and", 50, false, {"overlongword", "and"}},
        {"one\ntwo", 500, false, {"one", "two"}},
        // A line rather ends after a mark than inside a word.
        {"きゅう、ろく、はち、いち", 90, true, {"きゅう、ろく、", "はち、いち"}},
        // No mark to end after: between any characters, but never before a mark
        // (nor a small kana), which rather goes past the width than start a line.
        {"数字をこの順にタップ：", 100, true, {"数字をこの順にタッ", "プ："}},
        {"一二三四五六", 30, true, {"一二三", "四五六"}},
        {"一二三、四", 30, true, {"一二", "三、四"}},
        {"一、", 10, true, {"一、"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::wrap_text(c.text, c.width, c.between, tens), c.lines) << c.text;
}

TEST(GateLanguages, ChosenFromTheOptionOrTheSystemsSettingsWithEnglishLast) {
    struct Case {
        const char* asked;
        std::map<std::string, std::string> env;
        const char* chosen;
    };
    const Case cases[] = {
        {"", {}, "en"},
        {"", {{"LANG", "pt_BR.UTF-8"}}, "pt"},
        {"", {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
        {"", {{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {"", {{"LANG", "nl_NL.UTF-8"}}, "en"},
        // LANGUAGE is a list, read only under a locale other than C.
        {"", {{"LANG", "nl_NL.UTF-8"}, {"LANGUAGE", "nl:ja:de"}}, "ja"},
        {"", {{"LANG", "C"}, {"LANGUAGE", "ja"}}, "en"},
        {"zh_CN", {{"LANG", "de_DE.UTF-8"}}, "zh"},
        {"xx", {{"LANG", "de_DE.UTF-8"}}, "en"},
        {"", {{"LANG", "ar_EG.UTF-8@latin"}}, "ar"},
    };
    for (const Case& c : cases) {
        const auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        const auto speaks = [](std::string_view code) { return gate_words(code).language == code; };
        EXPECT_EQ(choose_language(c.asked, env, speaks), c.chosen) << c.asked;
    }
}

}  // namespace
