// What the window answers to whoever drives the game: closing, focus and
// minimising (the game pauses and its sound holds), and its own keys.

#include <gtest/gtest.h>

#include "app/desktop/desktop_window.hpp"
#include "render_fixture.hpp"

namespace crumb {
namespace {

// All other fields stay zero, the window's id included.
SDL_Event window_event(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

SDL_Event key_down(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

struct WindowControls : ::testing::Test {
    // The comma runs use_offscreen_sdl() before the backend's constructor gets its configuration;
    // in the constructor's body it would come too late, after the backend was built.
    WindowControls()
        : backend((testing::use_offscreen_sdl(), testing::RenderFixture::config(240, 160))) {}
    // Declared before window, which is built from it.
    sdl::SdlBackend backend;
    DesktopWindow window{backend};
};

TEST_F(WindowControls, LosingFocusOrBeingMinimisedPausesTheGameAndItsSound) {
    struct Step {
        SDL_WindowEventID event;
        bool paused;
    };
    // One window goes through all the steps, so each starts from the state the last one left.
    // Focus coming back undoes a loss of focus but not a minimising: the fourth step stays paused
    // until the window is restored.
    for (Step s :
         {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
          Step{SDL_WINDOWEVENT_MINIMIZED, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, true},
          Step{SDL_WINDOWEVENT_RESTORED, false}}) {
        window.handle(window_event(s.event));
        EXPECT_EQ(window.paused(), s.paused) << s.event;
        EXPECT_EQ(backend.audio().paused(), s.paused) << s.event;
    }
}

TEST_F(WindowControls, APointerHeldWhenFocusGoesIsReleased) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    window.handle(down);
    // Uses up the frame that holds the press, so the release read below can only come from the
    // loss of focus; no button-up event is ever sent.
    window.pointer().take_frame();
    window.handle(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    PointerState p = window.pointer().take_frame();
    EXPECT_TRUE(p.released);
    EXPECT_FALSE(p.held);
}

TEST_F(WindowControls, ItsKeysAreItsOwnAndTheBackKeyGoesToTheGame) {
    // None means the game has nothing to act on, though the key did its work: the first press
    // mutes, the second brings the sound back.
    EXPECT_EQ(window.handle(key_down(SDLK_m)), KeyAction::None);
    EXPECT_TRUE(backend.muted());
    window.handle(key_down(SDLK_m));
    EXPECT_FALSE(backend.muted());
    window.handle(key_down(SDLK_F3));
    EXPECT_TRUE(window.debug());
    EXPECT_EQ(window.handle(key_down(SDLK_ESCAPE)), KeyAction::Back);
    EXPECT_FALSE(window.closed());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.handle(quit);
    EXPECT_TRUE(window.closed());
}

}  // namespace
}  // namespace crumb
