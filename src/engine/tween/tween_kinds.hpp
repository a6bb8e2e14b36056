#pragma once
// The kinds of tween: what each reads from its object when it starts, where it
// is going, and how it writes a point of its run back.

#include <array>
#include <optional>

#include "engine/tween/tween.hpp"

namespace crumb {

// Moves, scales and rotations: three numbers of the transform, written whole in
// every step. The axes a request leaves out stay at their start values, so
// whatever else changed them meanwhile is overruled.
class AxisTween : public Tween {
protected:
    using Tween::Tween;
    virtual Vec3 read(const GameObject& obj) const = 0;
    virtual void store(GameObject& obj, Vec3 v) const = 0;
    virtual Vec3 target_from(Vec3 start) const = 0;
    // How far "speed" has to go from `from` to `to`, in its units.
    virtual float span(const GameObject& obj, Vec3 from, Vec3 to) const;

    void write(GameObject& obj, float p, TweenHost& host) override;
    void write_end(GameObject& obj, bool at_target) override;

    Vec3 m_from;
    Vec3 m_to;

private:
    float capture(GameObject& obj) override;
};

class MoveTween final : public AxisTween {
public:
    MoveTween(GameObject& obj, TweenArgs args);

private:
    // The step every frame of a move: written here, without going through store().
    void write(GameObject& obj, float p, TweenHost& host) override;
    Vec3 read(const GameObject& obj) const override;
    void store(GameObject& obj, Vec3 v) const override;
    Vec3 target_from(Vec3 start) const override;
    // World units, also for a move in the parent's space.
    float span(const GameObject& obj, Vec3 from, Vec3 to) const override;
};

class ScaleTween final : public AxisTween {
public:
    ScaleTween(GameObject& obj, TweenArgs args);

private:
    Vec3 read(const GameObject& obj) const override;
    void store(GameObject& obj, Vec3 v) const override;
    Vec3 target_from(Vec3 start) const override;
};

// Euler angles in degrees; "to" and "by" are different slots.
class RotateTween final : public AxisTween {
public:
    RotateTween(GameObject& obj, TweenArgs args, bool by);

private:
    Vec3 read(const GameObject& obj) const override;
    void store(GameObject& obj, Vec3 v) const override;
    Vec3 target_from(Vec3 start) const override;
    bool m_by;
};

// The alpha of the tint of the object's sprite renderer, image and text.
class FadeTween final : public Tween {
public:
    FadeTween(GameObject& obj, TweenArgs args);

private:
    float capture(GameObject& obj) override;
    bool honours_speed() const override { return false; }
    void write(GameObject& obj, float p, TweenHost& host) override;
    void write_end(GameObject& obj, bool at_target) override;
    void set_alpha(GameObject& obj, float k) const;

    struct Part {
        bool present = false;
        float from = 1;
    };
    std::array<Part, 3> m_parts;  // sprite renderer, image, text
    std::optional<float> m_to;
};

// Random turns about the start rotation that die away over the run.
class ShakeTween final : public Tween {
public:
    ShakeTween(GameObject& obj, TweenArgs args);

private:
    float capture(GameObject& obj) override;
    bool honours_speed() const override { return false; }
    void write(GameObject& obj, float p, TweenHost& host) override;
    void write_end(GameObject& obj, bool at_target) override;

    Vec3 m_from;
    Vec3 m_amplitude;
};

}  // namespace crumb
