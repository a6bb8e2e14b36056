#include "engine/tween/tween_runner.hpp"

#include <algorithm>
#include <vector>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_kinds.hpp"

namespace crumb {

struct TweenRunner::Impl {
    explicit Impl(TweenHost& h) : host(h) {}

    void add(GameObject& target, std::unique_ptr<Tween> t) {
        if (target.is_destroyed()) return;
        if (advancing) t->start_clock();
        roster.attach(*t);
        tweens.push_back(std::move(t));
    }
    void fade_descendants(GameObject& parent, const TweenArgs& args) {
        for (GameObject* child : parent.transform().children()) {
            add(*child, std::make_unique<FadeTween>(*child, args));
            fade_descendants(*child, args);
        }
    }
    // Dead tweens leave the list only between frames: while advancing, the list is
    // being walked (and completion calls may still add to it). Steps pass over
    // dead ones at once, so they are swept out only once they are a fair share of
    // the list, not after every frame that ends a tween.
    void compact(bool now = false) {
        if (advancing || roster.retired() == 0) return;
        if (!now && roster.retired() * 4 < tweens.size()) return;
        std::erase_if(tweens, [](const auto& t) { return t->dead(); });
        roster.reset_retired();
    }
    void each_of(const GameObject& target, void (*fn)(Tween&)) {
        for (auto& t : tweens)
            if (!t->dead() && t->object() == target.id()) fn(*t);
    }

    TweenHost& host;
    std::vector<std::unique_ptr<Tween>> tweens;  // request order
    TweenRoster roster;
    bool advancing = false;
};

TweenRunner::TweenRunner(TweenHost& host) : m(std::make_unique<Impl>(host)) {}
TweenRunner::~TweenRunner() = default;

void TweenRunner::move_to(GameObject& target, TweenArgs args) {
    m->add(target, std::make_unique<MoveTween>(target, std::move(args)));
}

void TweenRunner::scale_to(GameObject& target, TweenArgs args) {
    m->add(target, std::make_unique<ScaleTween>(target, std::move(args)));
}

void TweenRunner::rotate_to(GameObject& target, TweenArgs args) {
    m->add(target, std::make_unique<RotateTween>(target, std::move(args), false));
}

void TweenRunner::rotate_by(GameObject& target, TweenArgs args) {
    m->add(target, std::make_unique<RotateTween>(target, std::move(args), true));
}

void TweenRunner::fade_to(GameObject& target, TweenArgs args) {
    m->add(target, std::make_unique<FadeTween>(target, args));
    // Every descendant fades alongside with its own tween, so the conflict rule
    // holds per object. Only the requested object's fade reports completion.
    TweenArgs quiet;
    for (const auto& [key, value] : args.values())
        if (key != "oncomplete" && key != "oncompletetarget") quiet.set(key, value);
    m->fade_descendants(target, quiet);
}

void TweenRunner::shake_rotation(GameObject& target, TweenArgs args) {
    m->add(target, std::make_unique<ShakeTween>(target, std::move(args)));
}

void TweenRunner::pause(GameObject& target) {
    m->each_of(target, [](Tween& t) { t.set_paused(true); });
}

void TweenRunner::resume(GameObject& target) {
    m->each_of(target, [](Tween& t) { t.set_paused(false); });
}

void TweenRunner::stop_moves(GameObject& target) {
    for (auto& t : m->tweens)
        if (!t->dead() && t->object() == target.id() && t->slot() == TweenSlot::move_to)
            m->roster.retire(*t);
    m->compact();
}

int TweenRunner::count(const GameObject& target) const {
    return m->roster.count(target.id());
}

void TweenRunner::advance(float dt) {
    m->advancing = true;
    // By index and up to the count at the start: completion calls may request
    // tweens, which wait for the next frame.
    const std::size_t n = m->tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each tween is a block of its own and moves an object of its own: ask for
        // the ones a few steps ahead while this one runs.
        if (i + 8 < n) m->tweens[i + 8]->prefetch();
        if (i + 4 < n) m->tweens[i + 4]->prefetch_object();
        m->tweens[i]->step(dt, m->host, m->roster);
    }
    m->advancing = false;
    m->compact();
}

void TweenRunner::remove_object(ObjectId id) {
    for (auto& t : m->tweens)
        if (t->object() == id) m->roster.retire(*t);
    m->roster.forget(id);
    m->compact();
}

void TweenRunner::clear() {
    for (auto& t : m->tweens) m->roster.retire(*t);
    m->roster.clear();
    m->compact(true);
}

std::size_t TweenRunner::size() const {
    return static_cast<std::size_t>(std::count_if(m->tweens.begin(), m->tweens.end(),
                                                  [](const auto& t) { return !t->dead(); }));
}

}  // namespace crumb
