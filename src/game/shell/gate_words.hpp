#pragma once
// What the parental gate says, in each language it speaks: the title and the
// reason for the child, the request and the number words for the grown-up. The
// buttons always show digits, so only these words need translating.

#include <array>
#include <span>
#include <string_view>

struct GateWords {
    std::string_view language;  // the short code: "en", "pt", "zh"
    std::string_view title;
    std::string_view why;
    std::string_view ask;
    // Goes between the number words of the request ("six, one, eight").
    std::string_view separator;
    std::array<std::string_view, 9> numbers;  // one to nine
};

// The words of a language by its short code; English when the game does not
// speak it.
const GateWords& gate_words(std::string_view language);
// Every language the gate speaks, English first.
std::span<const GateWords> all_gate_words();
