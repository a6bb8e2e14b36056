#include "backend/sdl/text_wrap.hpp"

#include <algorithm>
#include <optional>

#include "backend/sdl/text_script.hpp"

namespace crumb::sdl {

namespace {

bool closing_mark(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．：；！？）」』】〕〉》ー～ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ・,.:;!?)";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool opening_mark(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《(";
    return kOpening.find(c) != std::u32string_view::npos;
}

struct Piece {
    std::size_t begin, end;  // bytes of the text
    char32_t first, last;
};

// The text cut where a line may end: at spaces (which go), or between characters.
std::vector<Piece> pieces(std::string_view text, bool between_characters) {
    std::vector<Piece> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = at;
        const char32_t c = next_code_point(text, at);
        if (c == ' ') continue;
        if (!between_characters) {
            std::size_t end = at;
            char32_t last = c;
            while (end < text.size() && text[end] != ' ') {
                std::size_t next = end;
                last = next_code_point(text, next);
                end = next;
            }
            out.push_back({begin, end, c, last});
            at = end;
        } else {
            out.push_back({begin, at, c, c});
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view text, int width, bool between_characters,
                                   const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, newline - start);
        const std::vector<Piece> cut = pieces(paragraph, between_characters);
        std::size_t first = 0;  // the line's first piece
        while (first < cut.size()) {
            std::size_t last = first;  // the line's last piece so far
            std::size_t fits = first;  // the last piece the line may end on and still fit
            // Between characters, a line rather ends after a mark (、): words stay whole.
            std::optional<std::size_t> after_mark;
            const auto line_of = [&](std::size_t a, std::size_t b) {
                return paragraph.substr(cut[a].begin, cut[b].end - cut[a].begin);
            };
            while (last + 1 < cut.size() && measure(line_of(first, last + 1)) <= width) {
                ++last;
                const bool may_end = last + 1 == cut.size() || !closing_mark(cut[last + 1].first);
                if (may_end && !opening_mark(cut[last].last)) {
                    fits = last;
                    if (between_characters && closing_mark(cut[last].last)) after_mark = last;
                }
            }
            if (last + 1 == cut.size())
                fits = last;
            else if (after_mark)
                fits = *after_mark;
            // A closing mark that does not fit still goes with the character before it.
            while (fits + 1 < cut.size() && closing_mark(cut[fits + 1].first)) ++fits;
            lines.emplace_back(line_of(first, fits));
            first = fits + 1;
        }
        if (cut.empty()) lines.emplace_back();
        start = newline + 1;
    }
    return lines;
}

}  // namespace crumb::sdl
