// Trigger contacts and pointer picking, driven through a real World.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/headless/headless_backend.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/scene/world.hpp"

namespace crumb {
namespace {

// Keeps saved values in a plain map, so each Rig starts with an empty store and nothing carries
// over from one case to the next. A missing key gives back the caller's fallback, and `flush` has
// nothing to write out.
class MemoryStore : public KeyValueStore {
public:
    int get_int(std::string_view key, int fallback) const override {
        auto it = m_values.find(key);
        return it == m_values.end() ? fallback : it->second;
    }
    bool has_key(std::string_view key) const override { return m_values.contains(key); }
    void set_int(std::string_view key, int value) override { m_values[std::string(key)] = value; }
    void flush() override {}

private:
    // The transparent comparator `std::less<>` is what lets `find` and `contains` take a
    // `string_view` directly; with the default comparator those lookups would not compile.
    // `set_int` still builds a `std::string`, since a new entry must own its key.
    std::map<std::string, int, std::less<>> m_values;
};

// Records every contact it hears of; `react` lets a case act from inside detect.
class Probe : public ScriptOf<Probe> {
public:
    static constexpr const char* kClassName = "Probe";
    static void describe(ScriptTable<Probe>&) {}

    // The contact is recorded and journalled before `react` runs, because `react` may destroy
    // either object or report further contacts. A test can then rely on the journal holding this
    // contact ahead of whatever `react` sets off.
    void on_trigger_enter(Collider& other) override {
        others.push_back(&other);
        if (journal) journal->push_back(game_object().name() + ">" + other.game_object().name());
        if (react) react(other);
    }
    void on_pointer_down() override { ++presses; }

    int enters() const { return static_cast<int>(others.size()); }

    // Raw pointers that own nothing. They may dangle once a collider is destroyed, so compare them
    // by address and dereference one only while its object is known to be alive.
    std::vector<Collider*> others;
    // Null until `Rig::probe` points it at the rig's journal, which probes of one rig share so
    // that the order of calls across different objects can be checked.
    std::vector<std::string>* journal = nullptr;
    std::function<void(Collider&)> react;
    int presses = 0;
};

// One world per case.
struct Rig {
    // Declaration order matters here: `log` is built on `out`, and `world` on the log, store,
    // backend, registry and ads above it. Members are destroyed in reverse, so the world goes
    // before the things it refers to.
    std::ostringstream out;
    StreamLog log{out};
    MemoryStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    SimulatedAdNetworks ads;
    World world{log, store, backend, registry, nullptr, ads};
    std::vector<std::string> journal;

    // The position is local, so with a parent it is an offset from that parent, not a place in the
    // world.
    GameObject& object(const std::string& name, Vec3 pos = {}, GameObject* parent = nullptr) {
        GameObject& o = world.create_object(name, parent);
        o.transform().set_local_position(pos);
        return o;
    }
    // With the default size, a box reaches half a unit to each side of its centre, so two such
    // boxes on the same y overlap when their x positions differ by less than 1.
    BoxCollider& box(const std::string& name, Vec3 pos, bool trigger, Vec2 size = {1, 1},
                     GameObject* parent = nullptr) {
        auto* c = object(name, pos, parent).add<BoxCollider>();
        c->size = size;
        c->is_trigger = trigger;
        return *c;
    }
    // The script goes on the collider's object and hears the contacts of that object. The
    // reference is good for as long as the object lives; a test that destroys the object must not
    // use it afterwards.
    Probe& probe(Component& on) {
        Context& ctx = world;
        Probe& p = *ctx.add_script<Probe>(on.game_object());
        p.journal = &journal;
        return p;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
    }
    Collider* pick(float x, float y) { return world.physics().pick({x, y}); }
};

// Sets the local position, which equals the world position for the unparented colliders the tests
// pass in.
void move(Component& c, Vec3 to) {
    c.transform().set_local_position(to);
}

// --- contacts ---------------------------------------------------------------------------

TEST(PhysicsTrigger, EntersOncePerOverlapAndAgainAfterLeaving) {
    Rig r;
    BoxCollider& plate = r.box("plate", {0, 0}, true);
    BoxCollider& crumb = r.box("crumb", {3, 0}, false);
    Probe& plate_probe = r.probe(plate);
    Probe& crumb_probe = r.probe(crumb);
    r.step();
    EXPECT_EQ(plate_probe.enters(), 0);

    move(crumb, {0.5f, 0});
    r.step();
    move(crumb, {0.4f, 0.1f});  // still overlapping: no new contact
    r.step(3);
    ASSERT_EQ(plate_probe.enters(), 1);
    ASSERT_EQ(crumb_probe.enters(), 1);
    EXPECT_EQ(plate_probe.others[0], &crumb);
    EXPECT_EQ(crumb_probe.others[0], &plate);

    move(crumb, {3, 0});
    // This step gives a pass the chance to see the boxes apart, with centres 3 units from each
    // other. Moving out and back without it would leave no pass between the two overlaps, and so
    // nothing to end the first contact.
    r.step();
    move(crumb, {0, 0});
    r.step();
    EXPECT_EQ(plate_probe.enters(), 2);
    EXPECT_EQ(crumb_probe.enters(), 2);
}

TEST(PhysicsTrigger, ACornerOverlapHoldsWhileTheBoxSlidesAlongTheDiagonal) {
    // A big box crossing a small tile corner first: the overlap is one contact for
    // every frame of the crossing, not a contact that ends and starts again.
    Rig r;
    BoxCollider& tile = r.box("tile", {29.5f, 17.5f}, true, {0.4f, 0.4f});
    BoxCollider& mover = r.box("mover", {28.6f, 16.8f}, false);
    Probe& p = r.probe(tile);
    // The tile spans x 29.3 to 29.7 and the mover reaches 0.5 each way, so they overlap in x while
    // the mover's centre is between 28.8 and 30.2. At frame 173 it is at about 28.76, at 174 at
    // 28.92, at 181 at 30.06 and at 182 at 30.23. The overlap therefore lasts from frame 174 to
    // 181, and the loop covers clear frames on both sides.
    for (int frame = 170; frame <= 195; ++frame) {
        double s = frame / 60.0 / 5.0;  // the sweep of the frame-cost benchmark
        move(mover, {static_cast<float>(0.5 + 49 * s), static_cast<float>(0.5 + 29 * s)});
        r.step();
    }
    EXPECT_EQ(p.enters(), 1);
}

// Each case starts from one contact, breaks the overlap in its own way, lets passes run, then
// restores it. Whatever the way, the probe must hear a second enter, so a contact may not be
// remembered across a disabled, inactive or moved-away spell.
TEST(PhysicsTrigger, InterruptingAnOverlapLetsItEnterAgain) {
    // References into the rig of the current case. The case table is built once, before any rig
    // exists, so its functions receive the colliders through this instead of capturing them.
    struct Parts {
        BoxCollider& trigger;
        BoxCollider& other;
        GameObject& holder;  // the other collider's parent
    };
    struct Case {
        const char* name;
        std::function<void(Parts&)> off, on;
    };
    const Case cases[] = {
        {"trigger disabled", [](Parts& p) { p.trigger.set_enabled(false); },
         [](Parts& p) { p.trigger.set_enabled(true); }},
        {"other disabled", [](Parts& p) { p.other.set_enabled(false); },
         [](Parts& p) { p.other.set_enabled(true); }},
        {"trigger object deactivated", [](Parts& p) { p.trigger.game_object().set_active(false); },
         [](Parts& p) { p.trigger.game_object().set_active(true); }},
        {"other's parent deactivated", [](Parts& p) { p.holder.set_active(false); },
         [](Parts& p) { p.holder.set_active(true); }},
        {"other carried away by its parent",
         [](Parts& p) {
             // The crumb's own local position stays at the origin; only its parent moves. Its
             // world x becomes 5, clear of the trigger's box around 0, so the change has to be
             // noticed through the hierarchy.
             p.holder.transform().set_local_position({5, 0});
         },
         [](Parts& p) {
             p.holder.transform().set_local_position({0, 0});
         }},
        {"trigger rotated away about a far pivot",
         [](Parts& p) {
             // A quarter turn carries the offset (3, 0) to (0, 3), so the box centre goes from (0,
             // 0) to (-3, 3) while the object itself stays at (-3, 0).
             p.trigger.transform().set_local_euler_angles({0, 0, 90});
         },
         [](Parts& p) {
             p.trigger.transform().set_local_euler_angles({0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // The trigger's box sits 3 units right of its object, so a turn moves it.
        BoxCollider& trigger = r.box("plate", {-3, 0}, true);
        trigger.offset = {3, 0};
        GameObject& holder = r.object("hand");
        BoxCollider& other = r.box("crumb", {0, 0}, false, {1, 1}, &holder);
        Parts parts{trigger, other, holder};
        Probe& probe = r.probe(trigger);
        r.step();
        ASSERT_EQ(probe.enters(), 1);

        c.off(parts);
        // Passes must run while the pair is apart or switched off; otherwise turning it off and on
        // again would go unseen.
        r.step(2);
        c.on(parts);
        r.step(2);
        EXPECT_EQ(probe.enters(), 2);
        EXPECT_EQ(probe.others.back(), &other);
    }
}

// One of the two colliders is the trigger and the other is plain, in both arrangements, and the
// probe sits on the one that stays still. So the still side must hear of a contact that it did
// nothing to cause.
TEST(PhysicsTrigger, EitherSideMovingFindsTheOther) {
    struct Case {
        const char* name;
        bool mover_is_trigger;
        bool carried_by_parent;
    };
    const Case cases[] = {
        {"plain collider moves onto a trigger", false, false},
        {"trigger moves onto a plain collider", true, false},
        {"parent carries a plain collider onto a trigger", false, true},
        {"parent carries a trigger onto a plain collider", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        BoxCollider& still = r.box("still", {0, 0}, !c.mover_is_trigger);
        GameObject& carrier = r.object("carrier", {4, 0});
        // Both forms start at world x 4: either directly, or at local 0 under the carrier at 4. In
        // the carried form, the later move to 0.5 changes the carrier alone.
        BoxCollider& mover =
            r.box("mover", {c.carried_by_parent ? 0.0f : 4.0f, 0}, c.mover_is_trigger, {1, 1},
                  c.carried_by_parent ? &carrier : nullptr);
        Probe& probe = r.probe(still);
        // Lets the still collider settle with nothing near it, so the contact below can be found
        // only from the side that moves.
        r.step(2);
        ASSERT_EQ(probe.enters(), 0);
        if (c.carried_by_parent)
            carrier.transform().set_local_position({0.5f, 0});
        else
            move(mover, {0.5f, 0});
        r.step();
        EXPECT_EQ(probe.enters(), 1);
    }
}

TEST(PhysicsTrigger, OnlyPairsWithATriggerOnTwoObjectsCount) {
    struct Case {
        const char* name;
        bool first_trigger, second_trigger;
        bool same_object;
        int enters;
    };
    const Case cases[] = {
        {"plain and plain", false, false, false, 0},
        {"trigger and plain on one object", true, false, true, 0},
        {"two triggers on one object", true, true, true, 0},
        {"trigger and plain", true, false, false, 1},
        {"two triggers, once each side", true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        BoxCollider& a = r.box("a", {0, 0}, c.first_trigger);
        // On one object the two boxes share a centre and overlap completely, so a count of 0 there
        // comes from the shared owner, not from distance. As separate objects they are 0.2 apart
        // and still overlap.
        GameObject& second_owner = c.same_object ? a.game_object() : r.object("b", {0.2f, 0});
        auto* b = second_owner.add<BoxCollider>();
        b->is_trigger = c.second_trigger;
        Probe& pa = r.probe(a);
        // With a shared owner, `pa` already hears whatever reaches that object, so a second probe
        // would add nothing.
        Probe* pb = c.same_object ? nullptr : &r.probe(*b);
        // More than one step, so that a contact wrongly repeated on each pass would push the count
        // above 1.
        r.step(3);
        EXPECT_EQ(pa.enters(), c.same_object ? 0 : c.enters);
        if (pb) {
            EXPECT_EQ(pb->enters(), c.enters);
        }
    }
}

// Both plain boxes end up overlapping all three triggers: the centres differ by at most 0.5 in x
// and 0.2 in y. They overlap each other too, but two plain colliders make no contact, so six lines
// are expected.
TEST(PhysicsTrigger, NewContactsComeInMarkOrderThenColliderOrder) {
    Rig r;
    // Created in an order unrelated to where they stand.
    r.box("t_mid", {0, 0}, true);
    r.box("t_left", {-0.5f, 0}, true);
    r.box("t_right", {0.5f, 0}, true);
    BoxCollider& a = r.box("a", {10, 0}, false);
    BoxCollider& b = r.box("b", {20, 0}, false);
    r.probe(a);
    r.probe(b);
    // Runs a pass over the newly made colliders first, so that the two moves below alone decide
    // the order being tested.
    r.step();
    r.journal.clear();

    move(b, {0, 0.2f});  // marked before `a`, though made after it
    move(a, {0, -0.2f});
    r.step();
    // Each line is the plain side hearing of a trigger (the triggers have no scripts).
    const std::vector<std::string> expected = {
        "b>t_mid", "b>t_left", "b>t_right", "a>t_mid", "a>t_left", "a>t_right",
    };
    EXPECT_EQ(r.journal, expected);
}

TEST(PhysicsTrigger, TwoTriggersNameTheOlderOneTheTrigger) {
    Rig r;
    BoxCollider& older = r.box("older", {0, 0}, true);
    BoxCollider& newer = r.box("newer", {5, 0}, true);
    r.probe(older);
    r.probe(newer);
    r.step();
    move(newer, {0, 0});  // found from the newer side, still reported as the older's
    r.step();
    // The world tells the trigger's scripts first, then the other side's.
    const std::vector<std::string> expected = {"older>newer", "newer>older"};
    EXPECT_EQ(r.journal, expected);
}

// --- shapes -------------------------------------------------------------------------------

TEST(PhysicsShapes, ContactsAndPicksFollowTheOutlineNotItsBox) {
    // The points are captured by value, because the returned function is stored in the case table
    // and called long after the argument is gone.
    auto polygon = [](std::vector<Vec2> pts) {
        return [pts](GameObject& o) { o.add<PolygonCollider>()->points = pts; };
    };
    auto circle12 = [] {
        std::vector<Vec2> pts;
        for (int i = 0; i < 12; ++i)
            pts.push_back({std::cos(i * 30 * kDegToRad), std::sin(i * 30 * kDegToRad)});
        return pts;
    };
    // Even points are tips at radius 2 and odd ones are inner corners at radius 0.8. The case
    // between arms, (0.88, 1.21), lies about 1.5 from the centre in the direction of 54 degrees,
    // where the last inner corner (i = 9) is, so it falls outside the star but well inside its
    // bounds.
    auto star = [] {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            float a = (90 + i * 36) * kDegToRad, rad = i % 2 ? 0.8f : 2.0f;
            pts.push_back({rad * std::cos(a), rad * std::sin(a)});
        }
        return pts;
    };
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        Vec2 point;
        bool hit;
        std::optional<bool> picked = std::nullopt;  // when picking disagrees with contact
    };
    // Turned by 45 degrees, the 2 by 2 box becomes a diamond holding the points where |x| + |y| is
    // below about 1.41. So (0.5, 0.5) is in and (1.2, 1.2) is out, though the bounds reach 1.41 on
    // both axes.
    auto rotated_box = [](GameObject& o) {
        o.transform().set_local_euler_angles({0, 0, 45});
        o.add<BoxCollider>()->size = {2, 2};
    };
    // Listed from its inner corner, which must not be cut off as an ear.
    const std::vector<Vec2> ell = {{1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}, {2, 1}};
    // Its edges cross at (1, 1), leaving a left and a right lobe. (0.3, 1) lies in the left one,
    // while (1, 0.2) lies below the crossing, in neither lobe but inside the hull, which is the
    // square from 0 to 2.
    const std::vector<Vec2> bow_tie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const Case cases[] = {
        {"rotated box, inside", rotated_box, {0.5f, 0.5f}, true},
        {"rotated box, corner of its bounds", rotated_box, {1.2f, 1.2f}, false},
        {"triangle, inside", polygon({{0, 0}, {2, 0}, {0, 2}}), {0.4f, 0.4f}, true},
        {"triangle, past the slope", polygon({{0, 0}, {2, 0}, {0, 2}}), {1.4f, 1.4f}, false},
        {"concave L, in an arm", polygon(ell), {0.5f, 1.5f}, true},
        {"concave L, in the notch", polygon(ell), {1.5f, 1.5f}, false},
        {"12-sided, inside near the rim", polygon(circle12()), {0, 0.9f}, true},
        {"12-sided, corner of its bounds", polygon(circle12()), {0.8f, 0.8f}, false},
        {"10-point star, centre", polygon(star()), {0, 0}, true},
        {"10-point star, tip", polygon(star()), {0, 1.8f}, true},
        {"10-point star, between arms", polygon(star()), {0.88f, 1.21f}, false},
        // A crossing outline meets things by its hull; picking keeps the even-odd rule.
        {"bow tie, in a lobe", polygon(bow_tie), {0.3f, 1}, true},
        {"bow tie, between the lobes", polygon(bow_tie), {1, 0.2f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        GameObject& shape = r.object("shape");
        shape.add<SpriteRenderer>()->sorting_order = 1;  // above the crumb when picking
        c.make(shape);
        // Each case adds a single collider, either a box or a polygon, so the second lookup runs
        // when there is no box.
        Collider* shape_collider = shape.get<BoxCollider>();
        if (!shape_collider) shape_collider = shape.get<PolygonCollider>();
        shape_collider->is_trigger = true;
        BoxCollider& crumb = r.box("crumb", {c.point.x, c.point.y}, false, {0.1f, 0.1f});
        Probe& probe = r.probe(crumb);
        r.step();
        EXPECT_EQ(probe.enters(), c.hit ? 1 : 0);
        // The crumb lies under the same point, so a miss on the shape returns the crumb, not null.
        // That is why the result is compared with the shape's collider. Where `picked` is unset,
        // picking must agree with contact.
        EXPECT_EQ(r.pick(c.point.x, c.point.y) == shape_collider, c.picked.value_or(c.hit));
    }
}

// A shape with no area, or with a scale that is not a number, must give no contact, no pick and no
// proxy, yet stay able to take part once it has area.
TEST(PhysicsShapes, FlatCollidersTouchNothingUntilTheyHaveArea) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
        // Null where the case ends with the collider still flat; the recovery check is then
        // skipped.
        std::function<void(Collider&)> fix;  // gives it area again
    };
    auto scaled = [](Vec3 s) {
        return [s](GameObject& o) -> Collider& {
            o.transform().set_local_scale(s);
            return *o.add<BoxCollider>();
        };
    };
    auto unscale = [](Collider& c) { c.transform().set_local_scale({1, 1, 1}); };
    auto polygon = [](std::vector<Vec2> pts) {
        return [pts](GameObject& o) -> Collider& {
            auto* p = o.add<PolygonCollider>();
            p->points = pts;
            return *p;
        };
    };
    const Case cases[] = {
        {"scale zero", scaled({0, 0, 0}), unscale},
        {"scale zero on one axis", scaled({1, 0, 1}), unscale},
        {"scale not a number", scaled({nan, 1, 1}), unscale},
        {"box of size zero",
         [](GameObject& o) -> Collider& {
             auto* b = o.add<BoxCollider>();
             b->size = {0, 0};
             return *b;
         },
         nullptr},
        {"points on a line", polygon({{-1, -1}, {0, 0}, {1, 1}, {0.5f, 0.5f}}), nullptr},
        {"two points", polygon({{-1, 0}, {1, 0}}), nullptr},
        {"one point repeated", polygon({{0, 0}, {0, 0}, {0, 0}}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        GameObject& flat_object = r.object("flat");
        Collider& flat = c.make(flat_object);
        flat.is_trigger = true;
        BoxCollider& crumb = r.box("crumb", {0, 0}, false);
        crumb.set_enabled(false);  // only the flat one can be picked
        Probe& probe = r.probe(flat);
        // Checked before any pass and again after two, since a pick may come before the first pass
        // has seen the collider.
        EXPECT_EQ(r.pick(0, 0), nullptr);
        r.step(2);
        EXPECT_EQ(r.pick(0, 0), nullptr);
        crumb.set_enabled(true);
        r.step(2);
        EXPECT_EQ(probe.enters(), 0);
        // The one proxy is the crumb's; the flat collider must not have one of its own.
        EXPECT_EQ(r.world.physics().proxy_count(), 1u);
        if (c.fix) {
            c.fix(flat);
            // Neither object has moved, so the new contact has to come from the change of scale
            // alone.
            r.step();
            EXPECT_EQ(probe.enters(), 1);
        }
    }
}

// --- callbacks that change the world during detection ---------------------------------------

TEST(PhysicsCallbacks, DisablingTheOtherColliderDropsItsPendingContact) {
    Rig r;
    BoxCollider& plate = r.box("plate", {0, 0}, true);
    BoxCollider& first = r.box("first", {0.1f, 0}, false);
    BoxCollider& second = r.box("second", {-0.1f, 0}, false);
    Probe& plate_probe = r.probe(plate);
    Probe& second_probe = r.probe(second);
    // `first` was made before `second`, and its contact is reported first. At that moment the
    // plate's contact with `second` is still waiting, and disabling `second` must cancel it for
    // both sides.
    plate_probe.react = [&](Collider& other) {
        if (&other == &first) second.set_enabled(false);
    };
    r.step();
    ASSERT_EQ(plate_probe.enters(), 1);
    EXPECT_EQ(plate_probe.others[0], &first);
    EXPECT_EQ(second_probe.enters(), 0);

    // The cancelled contact must not count as already reported: once enabled again, `second`
    // enters as new. `first` has stayed in place the whole time and is not reported again, so the
    // plate's total is 2.
    second.set_enabled(true);
    r.step();
    EXPECT_EQ(plate_probe.enters(), 2);
    EXPECT_EQ(plate_probe.others[1], &second);
}

TEST(PhysicsCallbacks, DestroyingAndSpawningDuringDetectIsSafe) {
    Rig r;
    BoxCollider& plate = r.box("plate", {0, 0}, true);
    r.box("first", {0.1f, 0}, false);
    BoxCollider& second = r.box("second", {-0.1f, 0}, false);
    Probe& plate_probe = r.probe(plate);
    Probe& second_probe = r.probe(second);
    Probe* spawn_probe = nullptr;
    // Runs inside the plate's own callback and destroys the very object whose script is executing,
    // so that object has to outlive the call. The fifty fillers add colliders while the pass is
    // still under way; they stand far off and are plain, so they add no contacts.
    plate_probe.react = [&](Collider& other) {
        r.world.destroy(other.game_object());
        r.world.destroy(plate.game_object());
        // A replacement in the same place, made while contacts are being reported.
        BoxCollider& spawn = r.box("spawn", {0, 0}, true);
        spawn_probe = &r.probe(spawn);
        for (int i = 0; i < 50; ++i) r.box("filler" + std::to_string(i), {50.0f + i, 0}, false);
    };
    r.step();  // the plate's probe is gone with it after this
    // The destroyed plate does not meet `second`; the spawn does, that same frame.
    const std::vector<std::string> expected = {"plate>first", "spawn>second", "second>spawn"};
    EXPECT_EQ(r.journal, expected);
    ASSERT_NE(spawn_probe, nullptr);
    ASSERT_EQ(spawn_probe->enters(), 1);
    EXPECT_EQ(spawn_probe->others[0], &second);
    Collider* spawn = spawn_probe->game_object().get<BoxCollider>();
    EXPECT_EQ(second_probe.others, std::vector<Collider*>{spawn});

    r.step(2);
    EXPECT_EQ(r.world.find_any("plate"), nullptr);
    EXPECT_EQ(r.world.physics().proxy_count(), 52u);  // second, spawn, fillers
    // The spawn and `second` still overlap, so further passes must not report them again.
    EXPECT_EQ(spawn_probe->enters(), 1);
}

TEST(PhysicsCallbacks, TriggersThrowingAnObjectBackAndForthDoNotHangAPass) {
    Rig r;
    BoxCollider& left = r.box("left", {0, 0}, true);
    BoxCollider& right = r.box("right", {10, 0}, true);
    BoxCollider& ball = r.box("ball", {30, 0}, false);
    Probe& lp = r.probe(left);
    Probe& rp = r.probe(right);
    lp.react = [&](Collider&) { move(ball, {10, 0}); };
    rp.react = [&](Collider&) { move(ball, {0, 0}); };
    r.step();
    move(ball, {0, 0});
    // Calls the pass directly instead of stepping the world, so that the count below belongs to
    // exactly one pass. Each callback throws the ball onto the other trigger, a chain with no
    // natural end, so merely returning from here shows that a pass limits its follow-ups.
    r.world.physics().detect();
    int after_one = lp.enters() + rp.enters();
    EXPECT_GT(after_one, 1);  // a callback's move is followed up in the same pass
    // The test moves nothing between the two calls; the work for this pass is what the last
    // callback of the previous one left behind.
    r.world.physics().detect();
    EXPECT_GT(lp.enters() + rp.enters(), after_one);  // and what is left, in the next
}

// --- picking ----------------------------------------------------------------------------------

TEST(PhysicsPick, TopmostColliderUnderThePoint) {
    // Rows fill these fields by position as well as by name: {"a", 1, 5} means order 1 and z 5.
    // Reordering the fields would silently change such rows or stop the named ones compiling, as
    // designated initialisers must follow declaration order.
    struct Obj {
        const char* name;
        // Unset means the object gets no sprite renderer at all, which is not the same as order 0:
        // the order is then looked for among its ancestors.
        std::optional<int> order = std::nullopt;  // sprite renderer's sorting order
        float z = 0;
        const char* parent = nullptr;
        bool collider = true;
        bool enabled = true;
        bool active = true;
        bool trigger = false;
        float x = 0;
    };
    struct Case {
        const char* name;
        std::vector<Obj> objects;
        const char* expected;  // null: nothing
    };
    // In the ancestor case, `a` has no renderer and neither has `mid`, so `a` takes order 5 from
    // `p` and beats `b` at 4, although `b` is the later object. In the case with no renderer
    // anywhere above it, `a` counts as 0 and beats -1.
    const Case cases[] = {
        {"higher sorting order beats a later object", {{"a", 2}, {"b", 1}}, "a"},
        {"higher sorting order beats nearer z", {{"a", 1, 5}, {"b", 0, -5}}, "a"},
        {"equal order: smaller z is nearer", {{"a", 0, -1}, {"b", 0, 0}}, "a"},
        {"all equal: the later object", {{"a"}, {"b"}}, "b"},
        {"no renderer: the nearest ancestor's order",
         {{.name = "p", .order = 5, .collider = false},
          {.name = "mid", .parent = "p", .collider = false},
          {.name = "a", .parent = "mid"},
          {"b", 4}},
         "a"},
        {"no renderer anywhere: order 0", {{"a"}, {"b", -1}}, "a"},
        {"disabled collider ignored", {{"a"}, {.name = "b", .order = 9, .enabled = false}}, "a"},
        {"inactive object ignored", {{"a"}, {.name = "b", .order = 9, .active = false}}, "a"},
        {"inactive parent ignored",
         {{"a"},
          {.name = "p", .collider = false, .active = false},
          {.name = "b", .order = 9, .parent = "p"}},
         "a"},
        {"triggers can be picked", {{"a"}, {.name = "b", .trigger = true}}, "b"},
        {"nothing under the point", {{.name = "a", .x = 3}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        std::map<std::string, GameObject*> made;
        for (const Obj& o : c.objects) {
            // A parent must be listed before its children: `at` throws for a name that has not
            // been made yet.
            GameObject* parent = o.parent ? made.at(o.parent) : nullptr;
            GameObject& g = r.object(o.name, {o.x, 0, o.z}, parent);
            made[o.name] = &g;
            if (o.order) g.add<SpriteRenderer>()->sorting_order = *o.order;
            if (o.collider) {
                auto* b = g.add<BoxCollider>();
                b->is_trigger = o.trigger;
                b->set_enabled(o.enabled);
            }
            if (!o.active) g.set_active(false);
        }
        auto name_at_origin = [&]() -> std::string {
            Collider* hit = r.pick(0, 0);
            return hit ? hit->game_object().name() : "(none)";
        };
        const std::string expected = c.expected ? c.expected : "(none)";
        // No step has run at this point, so the pick itself has to take in the newly made
        // colliders, and its answer must match the one given after a pass.
        EXPECT_EQ(name_at_origin(), expected) << "before the first pass";
        r.step();
        EXPECT_EQ(name_at_origin(), expected) << "after a pass";
    }
}

TEST(PhysicsPick, SeesMovesMadeSinceTheLastPass) {
    Rig r;
    BoxCollider& button = r.box("button", {0, 0}, false);
    Probe& probe = r.probe(button);
    // The very first press of a scene comes before any contact pass.
    r.world.set_pointer({{600, 400, 0}, true, true, false});
    r.step();
    EXPECT_EQ(probe.presses, 1);

    move(button, {3, 0});
    // There is no step between the move and the picks, so both the old place and the new one must
    // already be up to date.
    EXPECT_EQ(r.pick(0, 0), nullptr);
    EXPECT_EQ(r.pick(3, 0), &button);
}

TEST(PhysicsPicking, APolygonWithNoPointsCoversItsSpriteAsDrawn) {
    // Declared outside the loop because the renderers keep a pointer to it, so it must outlive
    // each case's rig.
    Sprite picture{"piece", "", 1, 1};
    struct Case {
        const char* name;
        Vec2 drawn_size;  // zero: the picture's own size
        Vec2 inside, outside;
    };
    // At its own size the picture reaches 0.5 from the centre, so 0.45 is in and 0.55 is out.
    // Drawn at 3 by 0.5 it reaches 1.5 across and 0.25 up: (1.45, 0) is in, and (0, 0.3) is out
    // although the undrawn 1 by 1 picture would cover it.
    const Case cases[] = {
        {"drawn at its own size", {0, 0}, {0.45f, 0}, {0.55f, 0}},
        {"drawn wider than its picture", {3, 0.5f}, {1.45f, 0}, {0, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        GameObject& piece = r.object("piece");
        auto* sprite = piece.add<SpriteRenderer>();
        sprite->sprite = &picture;
        sprite->size = c.drawn_size;
        // The points are left empty on purpose: the collider then has to take its outline from the
        // sprite renderer on the same object.
        auto* outline = piece.add<PolygonCollider>();
        EXPECT_TRUE(outline->contains_world_point(c.inside));
        EXPECT_FALSE(outline->contains_world_point(c.outside));
    }
}

}  // namespace
}  // namespace crumb
