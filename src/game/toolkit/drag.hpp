#pragma once
// The pointer components: drag with snap-back, plain drag, turn by pointer, and
// keep upright.

#include "platform/components.hpp"
#include "platform/script.hpp"

// Follows the pointer while pressed and snaps back to where it was picked up. A
// press or release also applies the open scene's extras (drag_extras.hpp).
class Drag : public crumb::ScriptOf<Drag> {
public:
    static constexpr const char* kClassName = "Drag";
    static void describe(crumb::ScriptTable<Drag>&) {}

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
    bool follows_pointer() const override { return true; }

private:
    crumb::Vec3 offset;
};

// Follows the pointer while pressed and stays where it is let go.
class drag_fruits : public crumb::ScriptOf<drag_fruits> {
public:
    static constexpr const char* kClassName = "drag_fruits";
    static void describe(crumb::ScriptTable<drag_fruits>&) {}

    void on_pointer_down() override;
    void on_pointer_drag() override;
    void on_pointer_up() override;
    bool follows_pointer() const override { return true; }

private:
    crumb::Vec3 offset;
};

// While the pointer is held anywhere, "outerShirts" turns to follow it around its
// centre, keeping the angle it had to the pointer at the press.
class Rotat : public crumb::ScriptOf<Rotat> {
public:
    static constexpr const char* kClassName = "Rotat";
    static void describe(crumb::ScriptTable<Rotat>& t) { t.field("myCam", &Rotat::myCam); }

    crumb::Camera* myCam = nullptr;
    void update() override;

private:
    crumb::Vec3 screenPos;
    float angleOffset = 0;
};

// Keeps its object upright in the world while its parent turns.
class stopRotate : public crumb::ScriptOf<stopRotate> {
public:
    static constexpr const char* kClassName = "stopRotate";
    static void describe(crumb::ScriptTable<stopRotate>&) {}
    void update() override;
};
