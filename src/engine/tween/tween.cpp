#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crumb {

namespace {

// Frame times are floats; sums of them miss round numbers by a hair. A wait or a
// run this close to its end counts as over, so a one-second tween at 60 frames a
// second ends on frame 60, not 61.
constexpr double kEpsilon = 1e-6;

std::size_t index(TweenSlot slot) {
    return static_cast<std::size_t>(slot);
}

// The order keys appear in trace lines; others follow in alphabetical order.
constexpr std::string_view kTraceOrder[] = {
    "position",
    "x",
    "y",
    "z",
    "a",
    "time",
    "speed",
    "delay",
    "easetype",
    "looptype",
    "islocal",
    "oncomplete",
    "oncompletetarget",
};

void append_float(std::string& out, float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    out += buf;
}

}  // namespace

std::string_view slot_name(TweenSlot slot) {
    switch (slot) {
        case TweenSlot::move_to:
            return "move_to";
        case TweenSlot::scale_to:
            return "scale_to";
        case TweenSlot::rotate_to:
            return "rotate_to";
        case TweenSlot::rotate_by:
            return "rotate_by";
        case TweenSlot::fade_to:
            return "fade_to";
        case TweenSlot::shake_rotation:
            return "shake_rotation";
    }
    return "tween";
}

// --- roster -------------------------------------------------------------------------

void TweenRoster::attach(Tween& t) {
    ++m_entries[t.object()].attached;
}

void TweenRoster::retire(Tween& t) {
    if (t.m_dead) return;
    t.m_dead = true;
    auto it = m_entries.find(t.object());
    if (it == m_entries.end()) return;
    --it->second.attached;
    Tween*& h = it->second.holders[index(t.slot())];
    if (h == &t) h = nullptr;
}

Tween* TweenRoster::holder(ObjectId id, TweenSlot slot) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.holders[index(slot)];
}

void TweenRoster::hold(Tween& t) {
    m_entries[t.object()].holders[index(t.slot())] = &t;
}

int TweenRoster::count(ObjectId id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? 0 : it->second.attached;
}

void TweenRoster::forget(ObjectId id) {
    m_entries.erase(id);
}

// --- the run loop ---------------------------------------------------------------------

Tween::Tween(TweenSlot slot, const GameObject& obj, TweenArgs args, EaseType default_ease)
    : m_slot(slot), m_object(obj.id()), m_args(std::move(args)) {
    const TweenValue* e = m_args.get("easetype");
    const EaseType* ease_value = e ? std::get_if<EaseType>(e) : nullptr;
    m_ease = ease_value ? *ease_value : default_ease;
    const TweenValue* l = m_args.get("looptype");
    const LoopType* loop_value = l ? std::get_if<LoopType>(l) : nullptr;
    m_loop = loop_value ? *loop_value : LoopType::none;
    m_local = m_args.flag("islocal").value_or(false);
    m_wait = std::max(0.0f, m_args.number("delay").value_or(0.0f));
    m_method = m_args.text("oncomplete").value_or("");
    // The receiver is kept by id: it may be destroyed before the tween ends.
    GameObject* receiver = m_args.object("oncompletetarget");
    m_method_target_given = receiver != nullptr;
    m_method_target = receiver ? receiver->id() : 0;
}

GameObject* Tween::live_object(TweenHost& host) const {
    GameObject* obj = host.resolve(m_object);
    return obj && !obj->is_destroyed() ? obj : nullptr;
}

void Tween::step(float dt, TweenHost& host, TweenRoster& roster) {
    if (m_dead || m_paused) return;
    double t = m_clock_started ? dt : 0.0;
    m_clock_started = true;
    GameObject* obj = live_object(host);
    if (!obj) {
        roster.retire(*this);
        return;
    }
    if (!m_started) {
        m_wait -= t;
        if (m_wait > kEpsilon) return;
        t = std::max(0.0, -m_wait);  // what the wait did not use goes to the first run
        m_wait = 0;
        if (!begin(*obj, host, roster)) return;
        if (t <= 0) return;
    }
    run(t, obj, host, roster);
}

bool Tween::begin(GameObject& obj, TweenHost& host, TweenRoster& roster) {
    // The conflict rule: one started tween per kind and method on an object. The
    // same request again leaves the running one alone (scripts repeat requests
    // every frame); a different one takes over from where things stand.
    if (Tween* other = roster.holder(m_object, m_slot); other && other != this) {
        if (other->m_args == m_args) {
            roster.retire(*this);
            return false;
        }
        roster.retire(*other);
    }
    roster.hold(*this);
    m_started = true;

    const float distance = capture(obj);
    m_duration = std::max(0.0f, m_args.number("time").value_or(1.0f));
    if (honours_speed()) {
        if (auto speed = m_args.number("speed"); speed && *speed != 0)
            m_duration = distance / std::fabs(*speed);
    }
    host.trace_tween(describe(obj, host));
    return true;
}

void Tween::run(double t, GameObject* obj, TweenHost& host, TweenRoster& roster) {
    m_elapsed += t;
    while (m_elapsed >= m_duration - kEpsilon) {
        // Time past the end of this run belongs to the next one, so loops keep time.
        m_elapsed = std::max(0.0, m_elapsed - m_duration);
        write_end(*obj, !m_backwards);
        if (m_loop == LoopType::none) {
            roster.retire(*this);
            std::string line = "done ";
            line.append(slot_name(m_slot)).append(" ").append(obj->name());
            host.trace_tween(line);
            notify(host);
            return;
        }
        if (m_loop == LoopType::loop)
            write_end(*obj, false);
        else
            m_backwards = !m_backwards;
        notify(host);
        // The completion call may have stopped, paused or destroyed all this.
        if (m_dead || m_paused) return;
        obj = live_object(host);
        if (!obj) {
            roster.retire(*this);
            return;
        }
        if (m_duration <= kEpsilon) {
            m_elapsed = 0;  // a zero-length loop completes once a frame, not forever
            return;
        }
    }
    const float p = static_cast<float>(m_elapsed / m_duration);
    write(*obj, m_backwards ? 1 - p : p, host);
}

void Tween::notify(TweenHost& host) {
    if (m_method.empty()) return;
    GameObject* receiver = nullptr;
    if (m_method_target_given) {
        receiver = host.resolve(m_method_target);
        if (receiver && receiver->is_destroyed()) receiver = nullptr;
    } else {
        receiver = live_object(host);
    }
    if (receiver) host.send_message(*receiver, m_method);
}

std::string Tween::describe(const GameObject& obj, TweenHost& host) const {
    std::string out(slot_name(m_slot));
    out.append(" ").append(obj.name());
    auto append = [&](const std::string& key, const TweenValue& value) {
        out.append(" ").append(key).append("=");
        if (const float* f = std::get_if<float>(&value)) {
            append_float(out, *f);
        } else if (const bool* b = std::get_if<bool>(&value)) {
            out += *b ? "true" : "false";
        } else if (const Vec3* v = std::get_if<Vec3>(&value)) {
            out += "(";
            append_float(out, v->x);
            out += ",";
            append_float(out, v->y);
            out += ",";
            append_float(out, v->z);
            out += ")";
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            out += *s;
        } else if (const EaseType* e = std::get_if<EaseType>(&value)) {
            out += ease_type_name(*e);
        } else if (const LoopType* l = std::get_if<LoopType>(&value)) {
            out += loop_type_name(*l);
        } else {
            // Only the receiver is known by id; other object values are not looked at.
            GameObject* o = key == "oncompletetarget" ? host.resolve(m_method_target) : nullptr;
            out += o ? o->name() : std::string("object");
        }
    };
    const auto& values = m_args.values();
    for (std::string_view key : kTraceOrder) {
        auto it = values.find(std::string(key));
        if (it != values.end()) append(it->first, it->second);
    }
    for (const auto& [key, value] : values) {
        if (std::find(std::begin(kTraceOrder), std::end(kTraceOrder), key) == std::end(kTraceOrder))
            append(key, value);
    }
    return out;
}

}  // namespace crumb
