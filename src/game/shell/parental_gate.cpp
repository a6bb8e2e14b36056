/*
 * Asks for four digits in words and reports one answer to the engine: Passed, Failed or Closed.
 * awake() deals the digits first, because the words and the dots are drawn from them. Each press()
 * is then compared with the digit at m_next, and the panel is decided by the first wrong tap, the
 * fourth right one or the close button.
 */
#include "game/shell/parental_gate.hpp"

#include "game/shell/gate_words.hpp"
#include "platform/context.hpp"

using namespace crumb;

namespace {
constexpr int kKeys = 9;
}  // namespace

void ParentalGate::describe(ScriptTable<ParentalGate>& t) {
    t.field("title", &ParentalGate::title);
    t.field("why", &ParentalGate::why);
    t.field("question", &ParentalGate::question);
    t.field("words", &ParentalGate::words);
    t.field("progress", &ParentalGate::progress);
    t.field("keys", &ParentalGate::keys);
    t.method("press", &ParentalGate::press);
    t.method("close", &ParentalGate::close);
}

void ParentalGate::awake() {
    deal_sequence();
    show_words();
    show_progress();
}

void ParentalGate::deal_sequence() {
    // Four different digits, so that no word repeats and a grown-up never wonders
    // whether a tap counted twice.
    std::vector<int> pool;
    for (int d = 1; d <= kKeys; ++d) pool.push_back(d);
    m_sequence.clear();
    for (int i = 0; i < kSequenceLength; ++i) {
        // The pool shrinks from nine digits to six over the draws, which makes 9 * 8 * 7 * 6 =
        // 3,024 possible sequences.
        const int pick = ctx().random_range(0, static_cast<int>(pool.size()));
        m_sequence.push_back(pool[static_cast<std::size_t>(pick)]);
        pool.erase(pool.begin() + pick);
    }
}

void ParentalGate::show_words() {
    const GateWords& text = gate_words(ctx().language());
    if (title) title->text = text.title;
    if (why) why->text = text.why;
    if (question) question->text = text.ask;
    std::string list;
    for (int digit : m_sequence) {
        if (!list.empty()) list += text.separator;
        list += text.numbers[static_cast<std::size_t>(digit - 1)];
    }
    if (words) words->text = list;
    if (keys.size() != static_cast<std::size_t>(kKeys))
        ctx().content_error("ParentalGate", "keys", "needs the nine keys of 1 to 9");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        UIText* label = keys[i] ? keys[i]->get<UIText>() : nullptr;
        if (label)
            label->text = std::to_string(i + 1);
        else
            ctx().content_error("ParentalGate", "keys", "a key without a label");
    }
}

void ParentalGate::show_progress() {
    if (!progress) return;
    // A dot for each number: filled once tapped.
    std::string dots;
    for (int i = 0; i < kSequenceLength; ++i) {
        if (i) dots += " ";
        // With two digits tapped, m_next is 2: dots 0 and 1 are filled, 2 and 3 are empty.
        dots += i < m_next ? "\u25CF" : "\u25CB";
    }
    progress->text = dots;
}

void ParentalGate::press(int digit) {
    // Keeps it to one answer per panel. It also protects the lookup below: after the fourth right
    // tap m_next is 4, one past the last digit.
    if (m_answered) return;
    if (digit != m_sequence[static_cast<std::size_t>(m_next)]) {
        m_answered = true;
        ctx().answer_parental_gate(GateAnswer::Failed);
        return;
    }
    ++m_next;
    show_progress();
    if (m_next < kSequenceLength) return;
    m_answered = true;
    ctx().answer_parental_gate(GateAnswer::Passed);
}

// A close after the panel has passed or failed does nothing, so it can't replace the answer
// already given.
void ParentalGate::close() {
    if (m_answered) return;
    m_answered = true;
    ctx().answer_parental_gate(GateAnswer::Closed);
}
