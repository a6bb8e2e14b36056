#pragma once
// The panel that asks a grown-up before the game sends anyone out of it (the
// engine holds the address and shows this panel's template over the scene): the
// question names a number in words, four big buttons show numbers as digits in
// a shuffled order. Reading the word is what a pre-reader cannot do, so random
// taps pass only by luck, and one wrong tap closes the panel.

#include <string>
#include <vector>

#include "platform/components.hpp"
#include "platform/script.hpp"

class ParentalGate : public crumb::ScriptOf<ParentalGate> {
public:
    static constexpr const char* kClassName = "ParentalGate";
    static void describe(crumb::ScriptTable<ParentalGate>& t);

    crumb::UIText* question = nullptr;
    // The four buttons, left to right; each shows its number in its own label.
    std::vector<crumb::GameObject*> answerButtons;
    // The question is `askText` followed by the word of the number to tap.
    std::string askText = "To go on, tap the number";
    // The words of 1 to 9, in order.
    std::vector<std::string> numberWords = {"one", "two",   "three", "four", "five",
                                            "six", "seven", "eight", "nine"};

    void awake() override;
    // N is the button's position, 0 to 3; any other N is a wrong answer.
    void answer(int position);
    // The panel's close button: nothing opens.
    void close();

    int correct_position() const { return m_correct; }
    int number_at(int position) const;

private:
    void deal_numbers();
    void show_numbers();

    std::vector<int> m_numbers;  // by button position
    int m_correct = 0;
    bool m_answered = false;
};
