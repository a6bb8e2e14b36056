#pragma once
// One tween: a request on one object, its wait, its runs and its end. The run loop
// and the conflict rule live here; each kind only says what it reads and writes.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/tween/tween_runner.hpp"

namespace crumb {

// What a tween drives. Two started tweens of one slot on one object conflict;
// different slots run side by side.
enum class TweenSlot { move_to, scale_to, rotate_to, rotate_by, fade_to, shake_rotation };
constexpr std::size_t kTweenSlots = 6;

std::string_view slot_name(TweenSlot slot);

// The keys tweens understand, in the order trace lines show them.
enum class TweenKey {
    position,
    x,
    y,
    z,
    a,
    time,
    speed,
    delay,
    easetype,
    looptype,
    islocal,
    oncomplete,
    oncompletetarget,
};
constexpr std::size_t kTweenKeys = 13;

std::string_view ease_type_name(EaseType type);
std::string_view loop_type_name(LoopType type);

class Tween;

// Per object: how many tweens are attached and which started tween holds each slot.
class TweenRoster {
public:
    void attach(Tween& t);
    // Done with the tween: it lets go of its slot and is marked dead (idempotent).
    void retire(Tween& t);
    Tween* holder(ObjectId id, TweenSlot slot) const;
    void hold(Tween& t);
    int count(ObjectId id) const;
    void forget(ObjectId id);
    void clear() { m_entries.clear(); }
    // Tweens retired since the count was last reset.
    std::size_t retired() const { return m_retired; }
    void reset_retired() { m_retired = 0; }

private:
    struct Entry {
        int attached = 0;
        std::array<Tween*, kTweenSlots> holders{};
    };
    std::unordered_map<ObjectId, Entry> m_entries;
    std::size_t m_retired = 0;
};

// What was asked for. Read when the tween starts, reports or is traced, so it
// lives apart from the state the run loop touches every frame.
struct TweenRequest {
    explicit TweenRequest(TweenArgs a);
    TweenArgs args;
    std::array<const TweenValue*, kTweenKeys> known{};  // into args
    bool other_keys = false;
    std::string method;           // "oncomplete", empty for none
    ObjectId receiver = 0;        // "oncompletetarget"
    bool receiver_given = false;  // else the tweened object hears of it
};

class Tween {
public:
    Tween(TweenSlot slot, GameObject& obj, TweenArgs args, EaseType default_ease);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // One frame of this tween. The first call after the request starts the tween
    // (when it has no delay) but takes no time: a request never moves anything in
    // the frame it was made.
    void step(float dt, TweenHost& host, TweenRoster& roster);
    // For requests made while the tweens of a frame run: their first call is in
    // the next frame and already counts time.
    void start_clock() { m_clock_started = true; }

    TweenSlot slot() const { return m_slot; }
    ObjectId object() const { return m_object; }
    const TweenArgs& args() const { return m_request->args; }
    bool dead() const { return m_dead; }
    bool paused() const { return m_paused; }
    void set_paused(bool paused) { m_paused = paused; }
    // Ask the memory for the tween's state (its kind's follows its own) and for
    // its object's (the transform lies in the object's first two lines) before a
    // step needs them.
    void prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
    }
    void prefetch_object() const {
        __builtin_prefetch(m_target);
        __builtin_prefetch(reinterpret_cast<const char*>(m_target) + 64);
    }

protected:
    // Reads the start values from the object and works out the target; returns the
    // distance between them, which "speed" turns into a duration.
    virtual float capture(GameObject& obj) = 0;
    virtual bool honours_speed() const { return true; }
    // Puts the object where progress p of a run (0 start .. 1 target) takes it.
    virtual void write(GameObject& obj, float p, TweenHost& host) = 0;
    // Exactly at the start or at the target.
    virtual void write_end(GameObject& obj, bool at_target) = 0;

    float eased(float p) const { return m_curve(p); }
    bool local() const { return m_local; }
    // The request's values, looked up once when it was made.
    std::optional<float> number(TweenKey key) const;
    std::optional<Vec3> vector(TweenKey key) const;
    const TweenValue* value(TweenKey key) const {
        return m_request->known[static_cast<std::size_t>(key)];
    }
    // x, y and z as a point, `fallback`'s where the request leaves them out.
    Vec3 given_axes(Vec3 fallback) const;

private:
    friend class TweenRoster;
    bool begin(GameObject& obj, TweenHost& host, TweenRoster& roster);
    void run(double t, GameObject* obj, TweenHost& host, TweenRoster& roster);
    // The ends of runs that time has reached; false when the tween is over for
    // this frame (done, stopped, paused or its object gone).
    bool end_runs(GameObject*& obj, TweenHost& host, TweenRoster& roster);
    void notify(TweenHost& host);
    GameObject* live_object() const;
    std::string describe(const GameObject& obj, TweenHost& host) const;

    // Hot state first; the kinds' own state follows right after it. The object is
    // held by pointer: the world retires an object's tweens before it frees it,
    // so a tween that is not dead always points at a live object.
    GameObject* m_target;
    ObjectId m_object;
    double m_wait;
    double m_elapsed = 0;
    double m_duration = 1;
    EaseCurve m_curve;  // m_ease's
    TweenSlot m_slot;
    EaseType m_ease;
    LoopType m_loop;
    bool m_local;
    bool m_clock_started = false;
    bool m_started = false;
    bool m_paused = false;
    bool m_dead = false;
    bool m_backwards = false;  // a pingPong run on its way back
    std::unique_ptr<TweenRequest> m_request;
};

// Start + (target - start) * k, landing exactly on both ends.
inline float lerp_exact(float a, float b, float k) {
    return k == 1 ? b : a + (b - a) * k;
}
inline Vec3 lerp_exact(Vec3 a, Vec3 b, float k) {
    return {lerp_exact(a.x, b.x, k), lerp_exact(a.y, b.y, k), lerp_exact(a.z, b.z, k)};
}

}  // namespace crumb
