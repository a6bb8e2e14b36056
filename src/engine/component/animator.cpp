// Keyframed playback of the animator's states (clips).
#include <algorithm>
#include <cmath>

#include "engine/content/object_path.hpp"
#include "engine/scene/world.hpp"
#include "platform/components.hpp"

namespace crumb {

namespace {

World& world_of(const Component& c) {
    return static_cast<World&>(c.game_object().ctx());
}

float lerp(float a, float b, float f) {
    return a + (b - a) * f;
}
Vec3 lerp(Vec3 a, Vec3 b, float f) {
    return a + (b - a) * f;
}

// Linear between the keys around t; before the first key and after the last, the
// nearest key's value.
template <class V>
V sample_linear(const std::vector<Key<V>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Key<V>& k) { return x < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    return lerp(prev->value, next->value, span > 0 ? (t - prev->time) / span : 1.0f);
}

// The last key passed holds until the next; before the first key, the first.
template <class V>
V sample_step(const std::vector<Key<V>>& keys, float t) {
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Key<V>& k) { return x < k.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

struct DueEvent {
    float at;  // time since the start of the current pass
    std::size_t order;
    std::string method;
    std::optional<int> arg;
};

// A frame longer than many passes of a short loop still fires a bounded number of events.
constexpr int kMaxPassesPerAdvance = 64;

}  // namespace

const AnimationClip* Animator::find_state(const std::string& name) const {
    for (const AnimationClip& c : states)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimationClip* Animator::clip() const {
    return m_started ? find_state(m_state) : nullptr;
}

void Animator::begin(const AnimationClip& c) {
    m_state = c.name;
    m_time = 0;
    m_started = true;
    m_fresh = true;
    ++m_generation;
    std::string line = "play ";
    line.append(game_object().name()).append(" ").append(c.name);
    world_of(*this).trace("anim", line);
}

void Animator::play(const std::string& state) {
    const AnimationClip* c = find_state(state);
    if (!c) {
        game_object().ctx().content_error("play", state, "no such animator state");
        return;
    }
    begin(*c);
}

void Animator::rebind() {
    const AnimationClip* c = default_state.empty() ? nullptr : find_state(default_state);
    if (!c && !states.empty()) c = &states.front();
    if (!c) {
        m_started = true;
        m_state.clear();
        m_time = 0;
        return;
    }
    begin(*c);
    apply_pose(*c, 0);
}

void Animator::advance(float dt) {
    if (!m_started) {
        const AnimationClip* first = nullptr;
        if (!default_state.empty()) {
            first = find_state(default_state);
            if (!first)
                game_object().ctx().content_error("play", default_state, "no such animator state");
        }
        if (!first && !states.empty()) first = &states.front();
        m_started = true;
        if (!first) return;
        begin(*first);
    }
    const AnimationClip* c = clip();
    if (!c) return;

    const float length = c->length > 0 ? c->length : 0;
    const bool loop = c->loop && length > 0;
    // A state that has just begun also owes its events at time 0.
    const float from = m_fresh ? -1.0f : m_time;
    m_fresh = false;
    float to = m_time + std::max(0.0f, dt * speed);
    if (!loop)
        to = std::min(to, length);
    else
        to = std::min(to, m_time + length * kMaxPassesPerAdvance);

    m_time = loop ? std::fmod(to, length) : to;
    apply_pose(*c, m_time);
    fire_events(*c, from, to);
}

void Animator::apply_pose(const AnimationClip& c, float t) {
    GameObject& self = game_object();
    const unsigned long hierarchy = world_of(*this).hierarchy_version();
    if (m_targets_clip != &c || m_targets_generation != m_generation ||
        m_targets_hierarchy != hierarchy || m_targets.size() != c.tracks.size()) {
        m_targets.clear();
        for (const AnimationTrack& track : c.tracks)
            m_targets.push_back(track.target.empty() ? &self : find_below(self, track.target));
        m_targets_clip = &c;
        m_targets_generation = m_generation;
        m_targets_hierarchy = hierarchy;
    }
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        const AnimationTrack& track = c.tracks[i];
        GameObject* target = m_targets[i];
        if (!target) continue;
        Transform& tr = target->transform();
        // Only what the track has keys for, and only when it changes: a moved
        // transform tells colliders and children.
        if (!track.position.empty()) {
            Vec3 p = sample_linear(track.position, t);
            if (!(p == tr.local_position())) tr.set_local_position(p);
        }
        if (!track.rotation.empty()) {
            Vec3 r = sample_linear(track.rotation, t);
            if (!(r == tr.local_euler_angles())) tr.set_local_euler_angles(r);
        }
        if (!track.scale.empty()) {
            Vec3 s = sample_linear(track.scale, t);
            if (!(s == tr.local_scale())) tr.set_local_scale(s);
        }
        if (track.alpha.empty() && track.sprite.empty() && track.renderer.empty()) continue;
        // Sprites in the world, or pictures on a canvas.
        auto* r = target->get<SpriteRenderer>();
        auto* image = r ? nullptr : target->get<UIImage>();
        if (!r && !image) continue;
        if (!track.alpha.empty()) (r ? r->color : image->color).a = sample_linear(track.alpha, t);
        if (!track.sprite.empty()) (r ? r->sprite : image->sprite) = sample_step(track.sprite, t);
        if (!track.renderer.empty()) {
            Component& shown = r ? static_cast<Component&>(*r) : *image;
            shown.set_enabled(sample_step(track.renderer, t));
        }
    }
}

void Animator::fire_events(const AnimationClip& c, float from, float to) {
    if (c.events.empty() || to <= from) return;
    const float length = c.length;
    const bool loop = c.loop && length > 0;
    // Times here count from the start of the pass `from` lies in; a loop repeats
    // each event once a pass.
    std::vector<DueEvent> due;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
        const AnimationEvent& e = c.events[i];
        if (!loop) {
            if (e.time > from && e.time <= to) due.push_back({e.time, i, e.method, e.arg});
            continue;
        }
        float at = e.time;
        if (at <= from) at += length * (std::floor((from - at) / length) + 1);
        while (at <= from) at += length;  // rounding
        for (; at <= to; at += length) due.push_back({at, i, e.method, e.arg});
    }
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const DueEvent& a, const DueEvent& b) {
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    World& world = world_of(*this);
    GameObject& self = game_object();
    const unsigned generation = m_generation;
    for (const DueEvent& e : due) {
        // A handler that starts another state ends this one's events.
        if (m_generation != generation) return;
        std::string line = "event ";
        line.append(self.name()).append(" ").append(e.method);
        if (e.arg) line.append(" ").append(std::to_string(*e.arg));
        world.trace("anim", line);
        world.send_message(self, e.method, e.arg);
    }
}

}  // namespace crumb
