#pragma once
// The built-in components the game uses. Their settings come from the scene files;
// their behaviour (drawing, sound, playback, contacts) is the engine's.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/resources.hpp"

namespace crumb {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::SpriteRenderer;
    SpriteRenderer() : Component(kKind) {}

    const Sprite* sprite = nullptr;
    Color color;
    int sorting_order = 0;
    MaskInteraction mask_interaction = MaskInteraction::None;
    bool flip_x = false;
    bool flip_y = false;
    Vec2 size{0, 0};  // world size; zero means the sprite's own size
};

class SpriteMask : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::SpriteMask;
    SpriteMask() : Component(kKind) {}

    const Sprite* sprite = nullptr;  // its opaque area is the mask
    Vec2 size{0, 0};
};

class Collider : public Component {
public:
    using Component::Component;
    bool is_trigger = false;
    Vec2 offset;
    // World-space outline of the collider, for picking and contacts.
    std::vector<Vec2> world_outline() const;
    bool contains_world_point(Vec2 p) const;

protected:
    void on_enabled_changed() override;
    virtual std::vector<Vec2> local_outline() const = 0;
};

class BoxCollider : public Collider {
public:
    static constexpr ComponentKind kKind = ComponentKind::BoxCollider;
    BoxCollider() : Collider(kKind) {}
    Vec2 size{1, 1};  // z of the object is ignored

protected:
    std::vector<Vec2> local_outline() const override;
};

class PolygonCollider : public Collider {
public:
    static constexpr ComponentKind kKind = ComponentKind::PolygonCollider;
    PolygonCollider() : Collider(kKind) {}
    std::vector<Vec2> points;  // local space; an empty list takes the sprite's rectangle

protected:
    std::vector<Vec2> local_outline() const override;
};

// --- animation ------------------------------------------------------------

template <class V>
struct Key {
    float time = 0;
    V value{};
};

struct AnimationEvent {
    float time = 0;
    std::string method;
    std::optional<int> arg;
};

// Keyframed tracks of one object; `target` names a descendant ("" = the animated
// object itself) so one clip can move several parts.
struct AnimationTrack {
    std::string target;
    std::vector<Key<Vec3>> position;  // local position
    std::vector<Key<Vec3>> rotation;  // local Euler angles
    std::vector<Key<Vec3>> scale;     // local scale
    std::vector<Key<float>> alpha;    // sprite renderer alpha
    std::vector<Key<const Sprite*>> sprite;
    std::vector<Key<bool>> renderer;  // sprite renderer on or off
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class Animator : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Animator;
    Animator() : Component(kKind) {}

    std::vector<AnimationClip> states;
    std::string default_state;
    float speed = 1;

    void play(const std::string& state);  // from the start of that state
    void rebind();                        // back to the default state at time 0
    const std::string& current_state() const { return m_state; }
    float state_time() const { return m_time; }

    // Advanced by the engine once per frame while enabled on an active object.
    void advance(float dt);

private:
    void apply_pose(const AnimationClip& clip, float t);
    void fire_events(const AnimationClip& clip, float from, float to);
    const AnimationClip* clip() const;
    const AnimationClip* find_state(const std::string& name) const;
    void begin(const AnimationClip& clip);
    std::string m_state;
    float m_time = 0;
    bool m_started = false;
    // The state has just begun: its events at time 0 are still due.
    bool m_fresh = false;
    // Counts state changes, so a run of events can tell a handler started another.
    unsigned m_generation = 0;
    // The objects the current state's tracks drive, found by path once and found
    // again only after the state or the world's hierarchy changed.
    std::vector<GameObject*> m_targets;
    const AnimationClip* m_targets_clip = nullptr;
    unsigned m_targets_generation = 0;
    unsigned long m_targets_hierarchy = 0;
};

// --- sound and particles ----------------------------------------------------

class AudioSource : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::AudioSource;
    AudioSource() : Component(kKind) {}

    const AudioClip* clip = nullptr;
    bool loop = false;
    bool play_on_awake = false;
    // A loop meant to play on until its scene ends (music); any other loop a
    // script starts, it stops.
    bool ambient = false;
    float volume = 1;

    void play();  // from the start
    void stop();
    void play_one_shot(const AudioClip* clip);
    bool is_playing() const { return m_playing; }

private:
    friend class EngineAccess;
    bool m_playing = false;
};

// What a particle system may ask for: the content loader refuses settings beyond
// these, and the drawing keeps to them whatever a script sets.
struct ParticleLimits {
    static constexpr double kMinDuration = 0.001;  // seconds of emission per play
    static constexpr float kMaxDuration = 3600;
    static constexpr float kMaxRate = 2000;        // particles per second
    static constexpr int kMaxLive = 2000;          // particles alive at once, per system
    static constexpr int kMaxSpawnsPerStep = 500;  // in one simulation step of 1/60 s
    static constexpr int kMaxBurst = kMaxSpawnsPerStep;
    static constexpr float kMinBurstInterval = 0.05f;  // a looping burst's shortest cycle
    static constexpr float kMaxLifetime = 60;
    static constexpr float kMaxSpeed = 1000;  // world units per second
    static constexpr float kMaxSize = 100;    // world units
    static constexpr float kMaxGravity = 1000;
    static constexpr float kMaxDirection = 3600;  // degrees either way
};

class ParticleSystem : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::ParticleSystem;
    ParticleSystem() : Component(kKind) {}

    Color start_color;
    const Sprite* sprite = nullptr;  // null draws soft round dots
    float duration = 1;              // seconds of emission per play
    bool looping = false;
    bool play_on_awake = false;
    bool ambient = false;  // as AudioSource::ambient
    float rate = 30;       // particles per second while emitting
    int burst = 0;         // particles at the start of each play
    float lifetime = 1;    // seconds
    float speed = 2;       // world units per second
    float size = 0.2f;     // world units
    float spread = 360;    // degrees around `direction`
    float direction = 90;  // degrees, 90 is up
    float gravity = 0;     // world units per second squared, downwards
    int sorting_order = 0;

    void play();
    void stop();
    bool is_playing() const { return m_playing; }
    void set_start_color(Color c) { start_color = c; }

private:
    friend class EngineAccess;
    bool m_playing = false;
};

// --- user interface ----------------------------------------------------------

// A screen-space canvas: its children are laid out in canvas units, with the
// reference size centred on the screen.
class Canvas : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Canvas;
    Canvas() : Component(kKind) {}
    Vec2 reference_size{800, 533};
    int sorting_order = 100;
};

class UIRect : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::UIRect;
    UIRect() : Component(kKind) {}
    Vec2 size{100, 100};  // canvas units, centred on the object's position
    bool blocks_pointer = false;
};

enum class FillMethod { Horizontal, Vertical, Radial };

class UIImage : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::UIImage;
    UIImage() : Component(kKind) {}

    const Sprite* sprite = nullptr;
    Color color;
    FillMethod fill_method = FillMethod::Horizontal;
    bool filled = false;

    float fill_amount() const { return m_fill; }
    void set_fill_amount(float f);  // clamped to 0..1

private:
    float m_fill = 1;
};

class UIText : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::UIText;
    UIText() : Component(kKind) {}
    std::string text;
    Color color{0.2f, 0.15f, 0.1f, 1};
    float font_size = 32;  // canvas units
    // Drawn smaller where the text, wrapped, would spill out of its rect (words
    // that are longer in some languages than in others).
    bool fit = false;
};

// A call bound in the content: a named method on the scripts of an object.
struct MethodBinding {
    GameObject* target = nullptr;
    std::string method;
    std::optional<int> arg;
};

class UIButton : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::UIButton;
    UIButton() : Component(kKind) {}

    bool interactable = true;  // the "usable" flag
    std::vector<MethodBinding> bindings;
    void add_listener(std::function<void()> f) { m_listeners.push_back(std::move(f)); }
    void remove_all_listeners() { m_listeners.clear(); }
    // A finished tap: content bindings first, then listeners added in code.
    void click();

private:
    std::vector<std::function<void()>> m_listeners;
};

// A tappable sprite in world space (it needs a collider to be hit).
class SpriteButton : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::SpriteButton;
    SpriteButton() : Component(kKind) {}
    MethodBinding binding;
    void tap();
};

class EventSystem : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::EventSystem;
    EventSystem() : Component(kKind) {}
};

class Camera : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Camera;
    Camera() : Component(kKind) {}

    float orthographic_size = 5;  // half the visible height in world units
    float aspect = 1.5f;          // width to height
    Color background{0.99f, 0.93f, 0.85f, 1};

    // Screen points are in pixels with y up from the bottom of the screen.
    Vec3 screen_to_world(Vec3 screen) const;
    Vec3 world_to_screen(Vec3 world) const;
};

}  // namespace crumb
