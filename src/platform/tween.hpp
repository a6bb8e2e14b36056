#pragma once
// Tween requests: named arguments (keys matched without regard to case) and the
// operations of the tweening facility.
//
//     ctx().tweens().move_to(obj, TweenArgs::Hash("x", 388, "time", 0.6,
//                                                 "easetype", EaseType::easeInOutBounce,
//                                                 "islocal", true));

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math.hpp"

namespace crumb {

class GameObject;

// Values count up from 0 in this order, so linear is 21 and punch is 32; a name inserted in the
// middle renumbers all that follow.
enum class EaseType {
    easeInQuad = 0,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    linear,
    spring,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

enum class LoopType { none = 0, loop = 1, pingPong = 2 };

// Name lookups, without regard to case; nullopt for a name that names nothing.
std::optional<EaseType> ease_type_from_name(std::string_view name);
std::optional<LoopType> loop_type_from_name(std::string_view name);
// The standard (Penner) curve for t in 0..1; exact at 0 and 1.
float ease(EaseType type, float t);
// The same curve as a function of t alone, for whoever calls one curve often.
using EaseCurve = float (*)(float);
EaseCurve ease_curve(EaseType type);

using TweenValue = std::variant<float, bool, Vec3, GameObject*, std::string, EaseType, LoopType>;

class TweenArgs {
public:
    TweenArgs() = default;

    // Built from an alternating list: key, value, key, value, ...
    template <class... A>
    static TweenArgs Hash(A&&... kv) {
        // An odd count would leave the last key without a value. At least one pair is needed; an
        // empty set comes from the default constructor.
        static_assert(sizeof...(A) % 2 == 0, "TweenArgs::Hash takes key/value pairs");
        TweenArgs args;
        args.add_pairs(std::forward<A>(kv)...);
        return args;
    }

    TweenArgs& set(std::string_view key, TweenValue value);
    template <class V>
    TweenArgs& set(std::string_view key, V&& value) {
        // convert returns a TweenValue, for which overload resolution prefers the non-template
        // set, so this does not call itself.
        return set(key, convert(std::forward<V>(value)));
    }

    const TweenValue* get(std::string_view key) const;  // key in any case
    bool has(std::string_view key) const { return get(key) != nullptr; }
    std::optional<float> number(std::string_view key) const;
    std::optional<bool> flag(std::string_view key) const;
    std::optional<Vec3> vector(std::string_view key) const;
    GameObject* object(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;

    bool operator==(const TweenArgs& o) const { return m_values == o.m_values; }
    // Ordered by key.
    using Entries = std::vector<std::pair<std::string, TweenValue>>;
    const Entries& values() const { return m_values; }

private:
    template <class K, class V, class... Rest>
    void add_pairs(K&& key, V&& value, Rest&&... rest) {
        set(std::string_view(key), convert(std::forward<V>(value)));
        if constexpr (sizeof...(Rest) > 0) add_pairs(std::forward<Rest>(rest)...);
    }
    template <class V>
    static TweenValue convert(V&& v) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, bool>)
            return v;
        else if constexpr (std::is_arithmetic_v<D>)
            return static_cast<float>(v);
        else if constexpr (std::is_same_v<D, GameObject*>)
            return v;
        else if constexpr (std::is_same_v<D, GameObject>)
            return &v;
        else if constexpr (std::is_convertible_v<D, std::string_view> &&
                           !std::is_same_v<D, TweenValue>)
            return std::string(std::string_view(v));
        else
            return TweenValue(std::forward<V>(v));
    }
    // Keys lower-cased, each once, in order: a request holds a handful, so one
    // small block of them beats a tree of nodes.
    Entries m_values;
};

class Tweens {
public:
    virtual ~Tweens() = default;
    virtual void move_to(GameObject& target, TweenArgs args) = 0;
    virtual void scale_to(GameObject& target, TweenArgs args) = 0;
    virtual void rotate_to(GameObject& target, TweenArgs args) = 0;
    virtual void rotate_by(GameObject& target, TweenArgs args) = 0;
    virtual void fade_to(GameObject& target, TweenArgs args) = 0;
    virtual void shake_rotation(GameObject& target, TweenArgs args) = 0;
    virtual void pause(GameObject& target) = 0;
    virtual void resume(GameObject& target) = 0;
    // Ends the object's moves, running or still waiting out their delay, where they
    // stand: a finger that picks an object up takes it over from its move.
    virtual void stop_moves(GameObject& target) = 0;
    // Tweens attached to the object, running, delayed or paused.
    virtual int count(const GameObject& target) const = 0;
};

}  // namespace crumb
