/*
 * Builds a number question and reports how it was answered to the context. awake() deals the
 * numbers and writes them on the labels; after that the panel waits for answer() or close(). Both
 * share m_answered, so a panel gives at most one result, whichever comes first.
 */
#include "game/shell/parental_gate.hpp"

#include <algorithm>

#include "platform/context.hpp"

using namespace crumb;

namespace {
// Sets how many numbers are dealt, and so the valid answer positions, 0 to 3.
constexpr int kButtons = 4;
}  // namespace

void ParentalGate::describe(ScriptTable<ParentalGate>& t) {
    t.field("question", &ParentalGate::question);
    t.field("answerButtons", &ParentalGate::answerButtons);
    t.field("askText", &ParentalGate::askText);
    t.field("numberWords", &ParentalGate::numberWords);
    t.method("answer", &ParentalGate::answer);
    t.method("close", &ParentalGate::close);
}

void ParentalGate::awake() {
    // Dealing comes first because show_numbers() indexes m_numbers with m_correct, and the list is
    // empty until then.
    deal_numbers();
    show_numbers();
}

void ParentalGate::deal_numbers() {
    // Four different numbers from 1 to as many as there are words, one of them
    // the number asked for, each button position equally likely to hold it.
    const int largest = std::max(kButtons, static_cast<int>(numberWords.size()));
    // The pool never holds fewer than four numbers: with two words it is 1 to 4, so the four draws
    // below cannot run out.
    std::vector<int> pool;
    for (int n = 1; n <= largest; ++n) pool.push_back(n);
    m_numbers.clear();
    for (int i = 0; i < kButtons; ++i) {
        const int pick = ctx().random_range(0, static_cast<int>(pool.size()));
        m_numbers.push_back(pool[static_cast<std::size_t>(pick)]);
        // Taking the drawn number out is what keeps the four different; with nine words the draws
        // are from 9, 8, 7 and 6 numbers.
        pool.erase(pool.begin() + pick);
    }
    m_correct = ctx().random_range(0, kButtons);
}

void ParentalGate::show_numbers() {
    const int asked = m_numbers[static_cast<std::size_t>(m_correct)];
    // Words start at index 0 and numbers at 1, so 7 reads numberWords[6], "seven". A number beyond
    // the words is asked in digits.
    const std::string word = asked <= static_cast<int>(numberWords.size())
                                 ? numberWords[static_cast<std::size_t>(asked - 1)]
                                 : std::to_string(asked);
    if (question) question->text = askText + " " + word;
    if (answerButtons.size() < static_cast<std::size_t>(kButtons))
        ctx().content_error("ParentalGate", "answerButtons", "needs four buttons");
    // Stops at the shorter list: missing buttons are not touched, and buttons after the fourth
    // keep their text.
    for (std::size_t i = 0; i < answerButtons.size() && i < m_numbers.size(); ++i) {
        UIText* label = answerButtons[i] ? answerButtons[i]->get<UIText>() : nullptr;
        if (label)
            label->text = std::to_string(m_numbers[i]);
        else
            ctx().content_error("ParentalGate", "answerButtons", "a button without a label");
    }
}

int ParentalGate::number_at(int position) const {
    // 0 is never dealt, so it can stand for a position without a number.
    if (position < 0 || position >= static_cast<int>(m_numbers.size())) return 0;
    return m_numbers[static_cast<std::size_t>(position)];
}

void ParentalGate::answer(int position) {
    if (m_answered) return;
    // Set before reporting, so a further tap or a close during or after the report is ignored.
    m_answered = true;
    ctx().answer_parental_gate(position == m_correct ? GateAnswer::Passed : GateAnswer::Failed);
}

void ParentalGate::close() {
    if (m_answered) return;
    m_answered = true;
    ctx().answer_parental_gate(GateAnswer::Closed);
}
