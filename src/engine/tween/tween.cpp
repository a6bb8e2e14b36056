#include "engine/tween/tween.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/std_compat.hpp"

namespace crumb {

namespace {

// Frame times are floats; sums of them miss round numbers by a hair. A wait or a
// run this close to its end counts as over, so a one-second tween at 60 frames a
// second ends on frame 60, not 61.
constexpr double kEpsilon = 1e-6;

// The enumerator's value is its place in Entry::holders, so the slots must stay numbered from 0
// without gaps, below kTweenSlots.
std::size_t index(TweenSlot slot) {
    return static_cast<std::size_t>(slot);
}

// In TweenKey's order, because a position here is used as the key's enumerator. Entries stay lower
// case: TweenArgs::set lowers the keys it stores, and the comparison is exact.
constexpr std::string_view kKeyNames[kTweenKeys] = {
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

// Catches a key added at the end without raising the count. It does not check the order of the
// names.
static_assert(static_cast<std::size_t>(TweenKey::oncompletetarget) + 1 == kTweenKeys);

int key_index(std::string_view key) {
    for (std::size_t i = 0; i < kTweenKeys; ++i)
        if (kKeyNames[i] == key) return static_cast<int>(i);
    return -1;
}

void append_float(std::string& out, float v) {
    char buf[64];
    auto [end, ec] = compat::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    out.append(buf, ec == std::errc() ? end : buf);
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
    // Makes the entry on the object's first tween. A waiting tween is counted from here on, but
    // holds no slot until it begins.
    ++m_entries[t.object()].attached;
}

void TweenRoster::retire(Tween& t) {
    // The early return keeps a second call from lowering the attached count twice.
    if (t.m_dead) return;
    t.m_dead = true;
    ++m_retired;
    auto it = m_entries.find(t.object());
    if (it == m_entries.end()) return;
    --it->second.attached;
    Tween*& h = it->second.holders[index(t.slot())];
    // A waiting tween, or a repeated request that begin turns away, is not the holder and must
    // leave the running one in its slot.
    if (h == &t) h = nullptr;
}

Tween* TweenRoster::holder(ObjectId id, TweenSlot slot) const {
    // Uses find, not operator[], so asking about an object without tweens adds no entry.
    auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.holders[index(slot)];
}

void TweenRoster::hold(Tween& t) {
    // Overwrites whatever is there, so begin retires the previous holder first. The pointer does
    // not own the tween; retire clears it before the tween is deleted.
    m_entries[t.object()].holders[index(t.slot())] = &t;
}

int TweenRoster::count(ObjectId id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? 0 : it->second.attached;
}

// Marks no tween dead, so the object's tweens have to be retired before this call.
void TweenRoster::forget(ObjectId id) {
    m_entries.erase(id);
}

// --- the run loop ---------------------------------------------------------------------

TweenRequest::TweenRequest(TweenArgs a) : args(std::move(a)) {
    // One pass over the arguments; the kinds and the trace read from `known`.
    for (const auto& [key, value] : args.values()) {
        // The table points at values inside args, so args must not be changed once this pass is
        // done.
        int i = key_index(key);
        if (i < 0)
            other_keys = true;
        else
            known[static_cast<std::size_t>(i)] = &value;
    }
    const TweenValue* m = known[static_cast<std::size_t>(TweenKey::oncomplete)];
    if (m && std::holds_alternative<std::string>(*m)) method = std::get<std::string>(*m);
    // The receiver is kept by id: it may be destroyed before the tween ends.
    const TweenValue* r = known[static_cast<std::size_t>(TweenKey::oncompletetarget)];
    GameObject* const* o = r ? std::get_if<GameObject*>(r) : nullptr;
    // A null object or a value of another type counts as no receiver, and the message then goes to
    // the tweened object.
    receiver_given = o && *o;
    receiver = receiver_given ? (*o)->id() : 0;
}

Tween::Tween(TweenSlot slot, GameObject& obj, TweenArgs args, EaseType default_ease)
    : m_target(&obj),
      m_object(obj.id()),
      m_slot(slot),
      m_request(std::make_unique<TweenRequest>(std::move(args))) {
    const TweenValue* e = value(TweenKey::easetype);
    const EaseType* ease_value = e ? std::get_if<EaseType>(e) : nullptr;
    m_ease = ease_value ? *ease_value : default_ease;
    m_curve = ease_curve(m_ease);
    const TweenValue* l = value(TweenKey::looptype);
    const LoopType* loop_value = l ? std::get_if<LoopType>(l) : nullptr;
    m_loop = loop_value ? *loop_value : LoopType::none;
    const TweenValue* local = value(TweenKey::islocal);
    m_local = local && std::holds_alternative<bool>(*local) && std::get<bool>(*local);
    m_wait = std::max(0.0f, number(TweenKey::delay).value_or(0.0f));
}

std::optional<float> Tween::number(TweenKey key) const {
    const TweenValue* v = value(key);
    if (const float* f = v ? std::get_if<float>(v) : nullptr) return *f;
    return std::nullopt;
}

std::optional<Vec3> Tween::vector(TweenKey key) const {
    const TweenValue* v = value(key);
    if (const Vec3* p = v ? std::get_if<Vec3>(v) : nullptr) return *p;
    return std::nullopt;
}

Vec3 Tween::given_axes(Vec3 fallback) const {
    // Each axis falls back by itself: only y=2 with a fallback of (1, 5, 3) gives (1, 2, 3).
    return {number(TweenKey::x).value_or(fallback.x), number(TweenKey::y).value_or(fallback.y),
            number(TweenKey::z).value_or(fallback.z)};
}

// Asked only of a tween not yet dead, or dead only since this step retired it.
GameObject* Tween::live_object() const {
    return m_target->is_destroyed() ? nullptr : m_target;
}

void Tween::step(float dt, TweenHost& host, TweenRoster& roster) {
    if (m_dead || m_paused) return;
    double t = m_clock_started ? dt : 0.0;
    m_clock_started = true;
    GameObject* obj = live_object();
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
        if (other->args() == args()) {
            roster.retire(*this);
            return false;
        }
        roster.retire(*other);
    }
    roster.hold(*this);
    m_started = true;

    const float distance = capture(obj);
    m_duration = std::max(0.0f, number(TweenKey::time).value_or(1.0f));
    if (honours_speed()) {
        if (auto speed = number(TweenKey::speed); speed && *speed != 0)
            m_duration = distance / std::fabs(*speed);
    }
    if (host.tracing_tweens()) host.trace_tween(describe(obj, host));
    return true;
}

void Tween::run(double t, GameObject* obj, TweenHost& host, TweenRoster& roster) {
    m_elapsed += t;
    if (m_elapsed >= m_duration - kEpsilon && !end_runs(obj, host, roster)) return;
    const float p = static_cast<float>(m_elapsed / m_duration);
    write(*obj, m_backwards ? 1 - p : p, host);
}

bool Tween::end_runs(GameObject*& obj, TweenHost& host, TweenRoster& roster) {
    while (m_elapsed >= m_duration - kEpsilon) {
        // Time past the end of this run belongs to the next one, so loops keep time.
        m_elapsed = std::max(0.0, m_elapsed - m_duration);
        write_end(*obj, !m_backwards);
        if (m_loop == LoopType::none) {
            roster.retire(*this);
            if (host.tracing_tweens()) {
                std::string line = "done ";
                line.append(slot_name(m_slot)).append(" ").append(obj->name());
                host.trace_tween(line);
            }
            notify(host);
            return false;
        }
        if (m_loop == LoopType::loop)
            write_end(*obj, false);
        else
            m_backwards = !m_backwards;
        notify(host);
        // The completion call may have stopped, paused or destroyed all this.
        if (m_dead || m_paused) return false;
        obj = live_object();
        if (!obj) {
            roster.retire(*this);
            return false;
        }
        if (m_duration <= kEpsilon) {
            m_elapsed = 0;  // a zero-length loop completes once a frame, not forever
            return false;
        }
    }
    return true;
}

void Tween::notify(TweenHost& host) {
    const TweenRequest& r = *m_request;
    if (r.method.empty()) return;
    GameObject* receiver = nullptr;
    if (r.receiver_given) {
        receiver = host.resolve(r.receiver);
        if (receiver && receiver->is_destroyed()) receiver = nullptr;
    } else {
        receiver = live_object();
    }
    if (receiver) host.send_message(*receiver, r.method);
}

std::string Tween::describe(const GameObject& obj, TweenHost& host) const {
    // Builds a line such as "move_to Box x=2.000 time=0.500": known keys in TweenKey order, then
    // the others in the order args holds them.
    std::string out(slot_name(m_slot));
    out.append(" ").append(obj.name());
    auto append = [&](std::string_view key, const TweenValue& value) {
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
            GameObject* o = key == "oncompletetarget" ? host.resolve(m_request->receiver) : nullptr;
            // The stored pointer is not followed, because the object may have been destroyed
            // during the delay. A receiver that no longer resolves prints as "object".
            out += o ? o->name() : std::string("object");
        }
    };
    for (std::size_t i = 0; i < kTweenKeys; ++i)
        if (m_request->known[i]) append(kKeyNames[i], *m_request->known[i]);
    if (m_request->other_keys) {
        for (const auto& [key, value] : args().values())
            if (key_index(key) < 0) append(key, value);
    }
    return out;
}

}  // namespace crumb
