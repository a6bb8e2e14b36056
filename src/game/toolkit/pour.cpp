/*
 * Plays one ingredient's pouring from drop to celebration as a single routine. The Pour row
 * supplies the object names and its kind the timing, and nearly every action is a lookup by name
 * at that moment through SharedClass. Tweens run on their own once started, so the waits between
 * the calls are what keep the stages in order.
 */
#include "game/toolkit/pour.hpp"

#include "game/toolkit/completion.hpp"
#include "game/toolkit/object_steps.hpp"
#include "game/toolkit/shared_class.hpp"
#include "game/toolkit/sub_steps.hpp"
#include "game/toolkit/tween_steps.hpp"

using namespace crumb;

namespace pour_steps {

namespace {

void hide_hint(Context& c, std::string_view hint) {
    if (!hint.empty()) SharedClass::disable_Rnderer(c, hint);
}

}  // namespace

Routine pour(Script& trigger, GameObject& item, Pour row) {
    Context& c = trigger.ctx();
    const PourKind& kind = row.kind;
    const PourForm& form = kind.form;
    if (form.sound_at_drop) SharedClass::play_sound(c, kPouringSound);
    hide_hint(c, kind.hint_at_drop);
    for (auto& step : SubSteps(dropped_item::take_dropped(trigger, item, kind.dropped)))
        co_await step;
    if (row.show_double)
        row.show_double(c);
    else
        SharedClass::enable_Rnderer(c, row.pouring_double);
    co_await wait(form.before_stream);

    if (!form.sound_at_drop) SharedClass::play_sound(c, kPouringSound);
    SharedClass::play_particle(c, row.particle);
    // With kBottle and a stream of 2 the particles run 0.5 + 0.2 + 2 = 2.7 seconds before they are
    // stopped.
    co_await wait(form.before_grow);
    if (!row.splash.empty()) SharedClass::enable_Rnderer(c, row.splash);
    tween_steps::scale_to(c, row.layer, tween_steps::grow(1, row.grow_speed));
    if (form.stream_lead > 0) co_await wait(form.stream_lead);
    co_await wait(kind.stream);
    if (!row.splash.empty()) SharedClass::disable_Rnderer(c, row.splash);
    SharedClass::stop_particle(c, row.particle);

    if (form.before_turn > 0) co_await wait(form.before_turn);
    SharedClass::stop_sound(c, kPouringSound);
    SharedClass::RotateTo(c, row.pouring_double, row.rest_angle, 0.1f);
    // The turn takes 0.1 seconds, so it is over well before the slide begins.
    co_await wait(1);
    SharedClass::GlimoXY(c, row.pouring_double, kind.away_x, kind.away_y, 1);
    co_await wait(kind.after_away);

    hide_hint(c, kind.hint_at_end);
    object_steps::wake_button(c, row.next_button);
    completion::celebrate(trigger);
}

}  // namespace pour_steps
