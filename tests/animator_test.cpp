// Animator playback driven by a real world's frames.
#include <gtest/gtest.h>

#include "content_test_support.hpp"

namespace {

using namespace crumb;
using crumb::testing_support::TestWorld;

// Hears the animation events; "jump" starts another state from inside an event.
class Ears : public ScriptOf<Ears> {
public:
    static constexpr const char* kClassName = "Ears";
    // Clips name an event's method as text, so a method has to be entered here under that text
    // before an event can reach it. ping and jump take nothing, while count takes the number
    // stored with the event.
    static void describe(ScriptTable<Ears>& t) {
        t.method("ping", &Ears::ping);
        t.method("count", &Ears::count);
        t.method("jump", &Ears::jump);
    }
    void ping() { heard.push_back("ping"); }
    void count(int n) { heard.push_back("count " + std::to_string(n)); }
    // The call is written down before play runs, because play switches the state while the
    // animator is still in the middle of this frame's events.
    void jump() {
        heard.push_back("jump");
        game_object().get<Animator>()->play("other");
    }
    std::vector<std::string> heard;
};

// Built once on the first call and kept until the process ends, so a world may go on using the
// reference for its whole life.
const ScriptRegistry& registry() {
    static const ScriptRegistry r = [] {
        ScriptRegistry s;
        s.add<Ears>();
        return s;
    }();
    return r;
}

AnimationClip clip(std::string name, float length, bool loop) {
    AnimationClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    return c;
}

struct AnimatorTest : ::testing::Test {
    // The objects in the member list exist before this body runs, so components can be put on them
    // here.
    AnimatorTest() {
        // Several tests look for lines beginning "anim:", which come from this trace.
        t.log.enable_traces("anim");
        // A scale other than 1 shows whether a clip without scale keys leaves it alone.
        wheel.transform().set_local_scale({2, 2, 2});
        renderer = hub.add<SpriteRenderer>();
        ears = t.world.add_script<Ears>(wheel);
        anim = wheel.add<Animator>();
    }
    // A state moving the wheel from x 0 to 10 over one second.
    AnimationClip& add_slide(float length, bool loop) {
        AnimationClip c = clip("slide", length, loop);
        // With no target set, the track moves the animator's own object, the wheel.
        AnimationTrack track;
        // The keys end at 1 second whatever length is passed, so the wheel covers 10 units a
        // second.
        track.position = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
        c.tracks.push_back(track);
        anim->states.push_back(c);
        // The reference points into the states vector. Another push_back may move the elements, so
        // finish using it before adding a state.
        return anim->states.back();
    }
    float x() const { return wheel.transform().local_position().x; }
    std::string log() const { return t.out.str(); }

    // The world has to come first: the references below are set from it in declaration order, and
    // each object is the parent of the next.
    TestWorld t{registry()};
    GameObject& wheel = t.world.create_object("wheel");
    GameObject& arm = t.world.create_object("arm", &wheel);
    GameObject& hub = t.world.create_object("hub", &arm);
    SpriteRenderer* renderer = nullptr;
    Ears* ears = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, KeysInterpolateOnTheirTargetAndLeaveOtherPropertiesAlone) {
    const Sprite a{"a", "/a.svg", 1, 1}, b{"b", "/b.svg", 1, 1};
    AnimationClip c = clip("spin", 2, false);
    AnimationTrack self;
    // 360 degrees in 2 seconds is 180 a second, so 0.25 s gives the 45 checked below.
    self.rotation = {{0, {0, 0, 0}}, {2, {0, 0, 360}}};
    AnimationTrack part;
    part.target = "arm/hub";
    // The path is followed down from the wheel. At t = 1 the time is halfway between 0.5 and 1.5,
    // which gives (2, 1); past 1.5 the last key holds at x 4.
    part.position = {{0.5f, {0, 0, 0}}, {1.5f, {4, 2, 0}}};
    part.alpha = {{0, 1}, {2, 0}};
    part.sprite = {{0, &a}, {1, &b}};
    part.renderer = {{0, true}, {1.5f, false}};
    c.tracks = {self, part};
    // No default state is named, so the first one in the list plays.
    anim->states.push_back(c);
    hub.transform().set_local_scale({3, 3, 3});

    t.world.step(0.25);  // before the hub's first position key: that key holds
    EXPECT_FLOAT_EQ(hub.transform().local_position().x, 0);
    EXPECT_FLOAT_EQ(wheel.transform().local_euler_angles().z, 45);
    t.world.step(0.75);  // t = 1
    EXPECT_FLOAT_EQ(hub.transform().local_position().x, 2);
    EXPECT_FLOAT_EQ(hub.transform().local_position().y, 1);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
    EXPECT_EQ(renderer->sprite, &b);  // steps: the key at 1 has been reached
    EXPECT_TRUE(renderer->enabled());
    // 0.25 + 0.75 + 0.6 passes the keys at 1.5, so the renderer goes off and the position rests on
    // its last key.
    t.world.step(0.6);  // t = 1.6
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FLOAT_EQ(hub.transform().local_position().x, 4);
    // Scales had no keys and stay as they were.
    EXPECT_FLOAT_EQ(hub.transform().local_scale().x, 3);
    EXPECT_FLOAT_EQ(wheel.transform().local_scale().x, 2);
    EXPECT_NE(log().find("anim: play wheel spin"), std::string::npos) << log();
}

TEST_F(AnimatorTest, ATrackFollowsItsPathAsObjectsComeGoAndMove) {
    AnimationClip c = clip("lift", 1, true);
    AnimationTrack part;
    part.target = "arm/lid";
    // Both keys hold the same value, so y must be 5 at whatever point of the loop a frame lands.
    part.position = {{0, {0, 5, 0}}, {1, {0, 5, 0}}};
    c.tracks = {part};
    anim->states.push_back(c);
    t.world.step(0.1);  // nothing of that name yet

    GameObject& first = t.world.create_object("lid", &arm);
    t.world.step(0.1);
    EXPECT_FLOAT_EQ(first.transform().local_position().y, 5);

    // Gone, and another of the same name in its place: the new one moves.
    t.world.destroy(first);
    t.world.step(0.1);
    GameObject& second = t.world.create_object("lid", &hub);
    t.world.step(0.1);
    EXPECT_FLOAT_EQ(second.transform().local_position().y, 0);  // under hub: not arm/lid
    // The path is now arm/lid, and the next frame must find the object there without play or
    // rebind being called.
    second.transform().set_parent(&arm, false);
    t.world.step(0.1);
    EXPECT_FLOAT_EQ(second.transform().local_position().y, 5);
}

TEST_F(AnimatorTest, ALoopWrapsCarryingTheRemainderAndAOneShotHoldsItsLastPose) {
    add_slide(1, true);
    t.world.step(0.75);
    t.world.step(0.5);
    // 0.75 + 0.5 = 1.25, and one pass of 1 second is taken off. Resetting to 0 at the wrap would
    // lose the 0.25.
    EXPECT_FLOAT_EQ(anim->state_time(), 0.25f);
    EXPECT_FLOAT_EQ(x(), 2.5f);
    t.world.step(2.0);  // two whole passes
    EXPECT_FLOAT_EQ(anim->state_time(), 0.25f);

    // The change is made in the animator's own list, and play starts the state again from 0 with
    // it.
    anim->states[0].loop = false;
    anim->play("slide");
    t.world.step(0.5);
    EXPECT_FLOAT_EQ(x(), 5);
    t.world.step(3.0);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FLOAT_EQ(anim->state_time(), 1);
    // Moved by hand to show that a finished state writes its last pose again on each step, not
    // just once on reaching the end.
    wheel.transform().set_local_position({7, 0, 0});
    t.world.step(0.1);  // still holding the last pose
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(AnimatorTest, EventsFireOncePerPassIncludingOnesAtTheStart) {
    AnimationClip& c = add_slide(1, true);
    // The third value is the number handed to the method; nullopt calls it with none.
    c.events = {{0, "ping", std::nullopt}, {0.5f, "count", 7}};
    // Steps of 0.25 add up without rounding, so the eighth lands exactly on the wrap. That counts
    // as the start of a third pass and gives the third ping.
    for (int i = 0; i < 8; ++i) t.world.step(0.25);  // two whole passes, to t = 2
    EXPECT_EQ(ears->heard,
              (std::vector<std::string>{"ping", "count 7", "ping", "count 7", "ping"}));
    ears->heard.clear();
    // From 2 to 4.5 the frame crosses 2.5, 3, 3.5, 4 and 4.5. The event exactly at the frame's end
    // is included, and the ping at 2 does not fire again.
    t.world.step(2.5);  // one long frame over two and a half passes
    EXPECT_EQ(ears->heard,
              (std::vector<std::string>{"count 7", "ping", "count 7", "ping", "count 7"}));
    EXPECT_NE(log().find("anim: event wheel count 7"), std::string::npos);

    // A state that does not loop fires each event once, however long it holds.
    ears->heard.clear();
    c.loop = false;
    anim->play("slide");
    for (int i = 0; i < 6; ++i) t.world.step(0.5);
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"ping", "count 7"}));
}

TEST_F(AnimatorTest, DisablingOrDeactivatingFreezesPlayback) {
    add_slide(1, true);
    t.world.step(0.25);
    anim->set_enabled(false);
    t.world.step(0.5);
    EXPECT_FLOAT_EQ(anim->state_time(), 0.25f);
    EXPECT_FLOAT_EQ(x(), 2.5f);
    // Switched on again first, so that only the inactive object can be what stops the next step.
    anim->set_enabled(true);
    wheel.set_active(false);
    t.world.step(0.5);
    EXPECT_FLOAT_EQ(anim->state_time(), 0.25f);
    wheel.set_active(true);
    // Playback goes on from 0.25. The two frozen half seconds are not made up for.
    t.world.step(0.25);
    EXPECT_FLOAT_EQ(anim->state_time(), 0.5f);
    EXPECT_FLOAT_EQ(x(), 5);
}

TEST_F(AnimatorTest, PlayRestartsAStateAndRebindReturnsToTheDefaultPose) {
    add_slide(1, true);
    AnimationClip other = clip("other", 1, false);
    AnimationTrack up;
    up.position = {{0, {0, 1, 0}}, {1, {0, 3, 0}}};
    other.tracks.push_back(up);
    anim->states.push_back(other);
    // Set before the first step, so "other" plays first although "slide" comes first in the list.
    anim->default_state = "other";

    t.world.step(0.5);
    EXPECT_EQ(anim->current_state(), "other");
    anim->play("slide");
    EXPECT_EQ(anim->current_state(), "slide");
    EXPECT_FLOAT_EQ(anim->state_time(), 0);
    t.world.step(0.25);
    EXPECT_FLOAT_EQ(x(), 2.5f);
    anim->play("slide");  // again from the start, even while it plays
    t.world.step(0.1f);
    // Had play let the running state continue, this would be 0.35.
    EXPECT_FLOAT_EQ(anim->state_time(), 0.1f);

    anim->play("fly");  // unknown: reported, and nothing changes
    EXPECT_EQ(anim->current_state(), "slide");
    EXPECT_NE(log().find("warning: play \"fly\": no such animator state"), std::string::npos)
        << log();

    anim->rebind();
    EXPECT_EQ(anim->current_state(), "other");
    EXPECT_FLOAT_EQ(anim->state_time(), 0);
    // The slide had written y 0, so 1 shows that rebind applies the first pose itself, with no
    // step between.
    EXPECT_FLOAT_EQ(wheel.transform().local_position().y, 1);  // its first pose, at once
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheRestOfThisFramesEvents) {
    AnimationClip& c = add_slide(1, false);
    // Both times fall inside the single 0.5 step below, so the ping would be due in the same frame
    // as the jump.
    c.events = {{0.2f, "jump", std::nullopt}, {0.4f, "ping", std::nullopt}};
    anim->states.push_back(clip("other", 1, false));
    anim->states.back().events = {{0, "count", 1}};
    t.world.step(0.5);
    EXPECT_EQ(anim->current_state(), "other");
    t.world.step(0.1f);
    // "other" began at 0 with its own event; slide's later event never fired.
    EXPECT_EQ(ears->heard, (std::vector<std::string>{"jump", "count 1"}));
    // What was left of the 0.5 frame after the jump at 0.2 is not carried into "other", which has
    // played only this last step.
    EXPECT_FLOAT_EQ(anim->state_time(), 0.1f);
}

}  // namespace
