#pragma once
// The panel that asks a grown-up before the game sends anyone out of it (the
// engine holds the address and shows this panel's template over the scene): the
// request names four numbers in words, in the player's language, to be tapped in
// that order on a keypad of the digits 1 to 9. A child who cannot read the words
// taps by luck, and one wrong tap closes the panel: random taps on the keys pass
// once in 9^4 = 6,561 panels.

#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/script.hpp"

class ParentalGate : public crumb::ScriptOf<ParentalGate> {
public:
    static constexpr const char* kClassName = "ParentalGate";
    static void describe(crumb::ScriptTable<ParentalGate>& t);

    static constexpr int kSequenceLength = 4;

    crumb::UIText* title = nullptr;
    crumb::UIText* why = nullptr;
    crumb::UIText* question = nullptr;
    // The number words to tap, and how many of them have been tapped.
    crumb::UIText* words = nullptr;
    crumb::UIText* progress = nullptr;
    // The keys of the digits 1 to 9, in that order; each shows its digit.
    std::vector<crumb::GameObject*> keys;

    void awake() override;
    // A key: the digit 1 to 9 it shows.
    void press(int digit);
    // The panel's close button: nothing opens.
    void close();

    const std::vector<int>& sequence() const { return m_sequence; }
    int tapped() const { return m_next; }

private:
    void deal_sequence();
    void show_words();
    void show_progress();

    std::vector<int> m_sequence;  // the digits to tap, in order
    int m_next = 0;               // how many of them are tapped
    bool m_answered = false;
};
