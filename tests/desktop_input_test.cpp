// The window's input as the game sees it: mouse and touch as one pointer, frame
// by frame; the keys; the clamped frame time.

#include <gtest/gtest.h>

#include "app/desktop/desktop_input.hpp"

namespace crumb {
namespace {

// Scripts the SDL events that arrive between two frames, feeds them to a PointerInput and checks
// the PointerState that the next take_frame hands out. The builders make events with just the
// fields the tests need, and the Pointer fixture sets the window's mapping before the first event,
// so positions can be checked in pixels. Keys and frame times need no such state: each is a table
// of cases run through key_action or frame_seconds.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the type decides which member holds the position; motion events
    // carry no button.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// SDL gives touch positions as fractions of the window, not points: 0.25 across the 1200 pixel
// mapping is pixel 300.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// A key press, fresh unless repeat is set, as SDL sets it while a key is held down.
SDL_KeyboardEvent key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_KeyboardEvent k{};
    k.type = SDL_KEYDOWN;
    k.keysym.sym = sym;
    k.keysym.mod = mod;
    k.repeat = repeat;
    return k;
}

struct Pointer : ::testing::Test {
    PointerInput in;
    // A 600 x 400 point window on a screen of two pixels a point.
    Pointer() { in.set_mapping(600, 400, 1200, 800); }
};

TEST_F(Pointer, PressDragReleaseAreSeparateFramesInPixelsWithYUp) {
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
    PointerState a = in.take_frame();
    EXPECT_TRUE(a.pressed && a.held && !a.released);
    // Two pixels a point, with y counted from the bottom: 100 * 2 = 200 and 800 - 50 * 2 = 700.
    EXPECT_FLOAT_EQ(a.position.x, 200);
    EXPECT_FLOAT_EQ(a.position.y, 700);

    in.handle(mouse(SDL_MOUSEMOTION, 300, 200));
    PointerState b = in.take_frame();
    EXPECT_TRUE(b.held && !b.pressed && !b.released);
    EXPECT_FLOAT_EQ(b.position.x, 600);
    EXPECT_FLOAT_EQ(b.position.y, 400);

    in.handle(mouse(SDL_MOUSEBUTTONUP, 310, 200));
    PointerState c = in.take_frame();
    EXPECT_TRUE(c.released && !c.held && !c.pressed);
    // The release brings its own position, 310 * 2, with no motion event before it.
    EXPECT_FLOAT_EQ(c.position.x, 620);
    // With no new event the release is not reported again.
    PointerState d = in.take_frame();
    EXPECT_FALSE(d.pressed || d.released || d.held);
}

TEST_F(Pointer, AClickWithinOneFrameReachesTheGameWhole) {
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    PointerState p = in.take_frame();
    EXPECT_TRUE(p.pressed && p.released && !p.held);
}

TEST_F(Pointer, ASecondTapInTheSameFrameWaitsForTheNext) {
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 50, 60));
    in.handle(mouse(SDL_MOUSEBUTTONUP, 50, 60));
    PointerState first = in.take_frame();
    EXPECT_TRUE(first.pressed && first.released);
    // Still the first tap's place, 10 * 2; the second tap's 50 * 2 = 100 must not leak into this
    // frame.
    EXPECT_FLOAT_EQ(first.position.x, 20);
    PointerState second = in.take_frame();
    EXPECT_TRUE(second.pressed && second.released);
    EXPECT_FLOAT_EQ(second.position.x, 100);
    EXPECT_FLOAT_EQ(second.position.y, 680);
}

TEST_F(Pointer, TouchesPointWithTheFirstFingerOnlyAndTheirMouseCopiesAreIgnored) {
    in.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 150, 200, SDL_TOUCH_MOUSEID));
    in.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    PointerState a = in.take_frame();
    EXPECT_TRUE(a.pressed && a.held);
    EXPECT_FLOAT_EQ(a.position.x, 300);
    EXPECT_FLOAT_EQ(a.position.y, 400);

    // The second finger moves first and must not drag the pointer; finger 7 alone gives 0.5 * 1200
    // = 600 and 800 - 0.25 * 800 = 600.
    in.handle(finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    in.handle(finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    PointerState b = in.take_frame();
    EXPECT_FLOAT_EQ(b.position.x, 600);
    EXPECT_FLOAT_EQ(b.position.y, 600);

    // Lifting the finger that does not point leaves the press held.
    in.handle(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_TRUE(in.take_frame().held);
    in.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_TRUE(in.take_frame().released);
}

TEST_F(Pointer, LosingFocusLetsGoOfAHeldPointer) {
    in.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Takes the press out first, so the release below falls in a frame of its own.
    in.take_frame();
    in.release();
    PointerState p = in.take_frame();
    EXPECT_TRUE(p.released && !p.held);
    // The button's own release, when it comes later, is not a second one.
    in.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    EXPECT_FALSE(in.take_frame().released);
}

TEST_F(Pointer, OtherButtonsAreNotThePointer) {
    SDL_Event e = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    e.button.button = SDL_BUTTON_RIGHT;
    in.handle(e);
    EXPECT_FALSE(in.take_frame().pressed);
}

struct KeyCase {
    const char* name;
    SDL_KeyboardEvent key;
    KeyAction action;
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the struct's
// raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, MapToTheirActions) {
    EXPECT_EQ(key_action(GetParam().key), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Keys,
    ::testing::Values(
        KeyCase{"escape", key(SDLK_ESCAPE), KeyAction::Back},
        KeyCase{"android back", key(SDLK_AC_BACK), KeyAction::Back},
        KeyCase{"held escape repeats nothing", key(SDLK_ESCAPE, 0, 1), KeyAction::None},
        KeyCase{"f11", key(SDLK_F11), KeyAction::ToggleFullscreen},
        KeyCase{"alt enter", key(SDLK_RETURN, KMOD_LALT), KeyAction::ToggleFullscreen},
        KeyCase{"plain enter", key(SDLK_RETURN), KeyAction::None},
        KeyCase{"m", key(SDLK_m), KeyAction::ToggleMute},
        KeyCase{"shifted m", key(SDLK_m, KMOD_LSHIFT), KeyAction::ToggleMute},
        KeyCase{"ctrl m", key(SDLK_m, KMOD_LCTRL), KeyAction::None},
        KeyCase{"f3", key(SDLK_F3), KeyAction::ToggleDebug},
        KeyCase{"space", key(SDLK_SPACE), KeyAction::None}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "alt enter" becomes
        // alt_enter.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(FrameTime, IsTheRealTimeUpToAQuarterOfASecond) {
    struct Case {
        Uint64 last, now;
        double seconds;
    };
    // A thousand ticks a second makes each tick a millisecond, so 16 ticks are 0.016 s.
    const Uint64 hz = 1000;
    // 250 ticks land exactly on the cap and 5000 are cut to it. The last case has the clock going
    // backwards: an unsigned 100 - 200 would wrap to a huge time, yet 0 is expected.
    for (Case c : {Case{0, 16, 0.016}, Case{100, 350, 0.25}, Case{100, 5100, 0.25},
                   Case{100, 100, 0}, Case{200, 100, 0}})
        EXPECT_DOUBLE_EQ(frame_seconds(c.now, c.last, hz), c.seconds) << c.last << " " << c.now;
}

}  // namespace
}  // namespace crumb
