#pragma once
// A young child at the screen: random taps anywhere, taps on whatever can be
// touched, long holds, drags of objects to random places and onto other objects,
// scribbles, bursts of taps, and now and then the back key. It plays on the
// runner's pointer, the same path a mouse takes, and is the same for the same seed.
//
// It also watches for what a child would be left with, and says it in warning
// lines ("mash: ..."): an object dragged off the picture and left there, out of
// reach; something pressable resting all but off the picture, still in reach at
// its edge; a scene with nothing left to touch; a scene it found no way out of in
// five minutes.
//
// With `--trace mash` every gesture is also printed as the scenario lines that
// replay it ("[t] mash: tap-at 1.2500 -3.0000"), so a finding can become a scenario.
//
// Staying (`--mash-stay`), it never presses the back key and plays the scene
// itself, aiming more of its gestures (child_mash_aimed.cpp): at what a hint hand
// points to, from a draggable thing to a trigger, the same tap twice within a
// tenth of a second. It counts, per scene, which of the scene's pressable and
// draggable things it touched and whether the scene led on.

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/runner/headless_runner.hpp"
#include "engine/scene/world.hpp"

namespace crumb {

class ChildMash {
public:
    explicit ChildMash(unsigned seed) : m_random(seed) {}

    // Plays gestures on the open scene for `seconds` of simulated time. False when
    // the run stopped first (the game quit, the content was refused).
    bool play(HeadlessRunner& runner, World& world, double seconds);
    long events() const { return m_events; }
    void set_stay(bool stay) { m_stay = stay; }
    // Staying: "; Scene3 finished, touched 20/22; ...; scenes finished N/M, touched P/Q".
    std::string stay_summary() const;
    // A scene opened (also one that reopens itself).
    void scene_opened();

    // Seconds with nothing to touch after which the scene counts as stuck.
    static constexpr double kStuckSeconds = 20;
    // How long a dropped object must lie still off the picture to count as lost.
    static constexpr double kLostSeconds = 1.5;
    // Seconds in one scene after which the mash says it found no way on (a hint
    // to look, not a fault: some scenes take a child a long while).
    static constexpr double kNoWayOnSeconds = 300;
    // A pressable object at rest for this long with less than kSliver world units
    // of it on the picture is said to be all but off it.
    static constexpr double kSliverSeconds = 2;
    static constexpr float kSliver = 0.1f;

private:
    struct Target {
        ObjectId id = 0;
        Vec2 screen;  // where to aim
        bool collider = false;
    };
    struct DropCheck {
        ObjectId id = 0;
        Vec3 at;
        double due = 0;
    };
    struct Rect {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool overlaps(const Rect& o) const {
            return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
        }
    };

    bool gesture();
    bool tap_somewhere();
    bool tap_something();
    bool burst();
    bool hold();
    bool drag_to_somewhere();
    bool drag_onto_something();
    bool scribble();
    bool wait_a_little(double most);
    // Staying: the aimed gestures.
    bool stay_gesture();
    bool tap_hinted();
    bool tap_offered();
    bool double_tap();
    bool drag_to_trigger();
    bool sweep();
    void note_scene();
    void note_live_things();
    void note_press(Vec2 screen);
    bool wait_frames(long frames);

    // The runner's pointer, traced as scenario lines.
    bool tap(Vec2 screen);
    bool press(Vec2 screen);
    bool move(Vec2 screen);
    bool release();
    bool drag(const std::vector<Vec2>& screen_path, double seconds);
    bool back();
    void trace(const std::string& line);
    std::string world_text(Vec2 screen) const;
    long frames_left() const;

    std::vector<Target> targets(bool colliders_only) const;
    bool pick(bool colliders_only, Target& out);
    Vec2 somewhere();  // a screen point: mostly on the picture, sometimes on the bars beside it
    Rect view() const;
    bool bounds_of(const GameObject& obj, Rect& out) const;
    Vec3 position_of(ObjectId id) const;
    void remember_drop(ObjectId id, Vec3 before, Vec2 pressed_at, Vec2 let_go_at);
    void check_drops();
    void check_stuck();
    void check_slivers();

    double unit();  // uniform in [0, 1), the same on every platform
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int count(int lo, int hi) { return lo + static_cast<int>(unit() * (hi - lo + 1)); }

    std::mt19937 m_random;
    HeadlessRunner* m_runner = nullptr;
    World* m_world = nullptr;
    double m_end = 0;
    long m_events = 0;
    std::vector<DropCheck> m_drops;
    struct AtRest {
        Vec3 at;
        double since = 0;
        float widest = 0;  // the most of it seen on the picture while at rest
    };
    std::map<ObjectId, AtRest> m_slivers;
    std::set<std::pair<std::string, std::string>> m_reported;  // scene and object
    std::string m_scene;
    double m_touchable_since = 0;  // when there was last something to touch
    double m_scene_since = 0;      // when the open scene opened
    bool m_scene_changed = false;

    struct Stay {
        std::string scene;
        bool finished = false;
        std::set<std::string> seen, touched;  // by name: a scene that reopens keeps them
    };
    bool m_stay = false;
    std::vector<Stay> m_stays;
};

}  // namespace crumb
