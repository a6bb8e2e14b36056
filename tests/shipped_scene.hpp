/*
 * Runs a game session without a window and lets a test drive it by object name. The constructor
 * sends std::cout into a string, then builds the session and opens its first scene; `opened` tells
 * whether that worked and is to be checked before the world is used. Time passes as the helpers
 * step the world, 1/60 s a frame. The pointer helpers turn a name into a screen point, which press
 * and release share.
 */
#pragma once
// One scene of the shipped content, played frame by frame in this process with the
// pointer of a finger that presses, holds and lets go, as in the window.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/session/game_session.hpp"
#include "backend/headless/headless_backend.hpp"
#include "platform/components.hpp"

namespace crumb::testing {

struct ShippedScene {
    // `trace`: the --trace categories to print into `out` as well.
    explicit ShippedScene(const std::string& scene, const std::string& trace = "") {
        // The process id and scene name keep test processes running side by side out of each
        // other's saves.
        dir = std::filesystem::temp_directory_path() /
              ("crumb-shipped-" + std::to_string(::getpid()) + "-" + scene);
        std::filesystem::create_directories(dir);
        options.headless = true;
        options.scene = scene;
        options.prefs = (dir / "prefs.json").string();
        options.trace = trace;
        // Redirected before the session exists, so that what it prints while starting is in `out`
        // too.
        was = std::cout.rdbuf(out.rdbuf());
        session = std::make_unique<GameSession>(options, backend);
        opened = session->status() == 0 && session->open_first_scene();
    }
    ~ShippedScene() {
        // The session ends first: its last output still lands in `out`, and its folder is there
        // until it is gone.
        session.reset();
        std::cout.rdbuf(was);
        std::filesystem::remove_all(dir);
    }
    World& world() { return session->world(); }
    GameObject& object(const char* name) {
        GameObject* o = world().find_any(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }
    void seconds(double s) {
        // The 1e-6 absorbs rounding: 30 steps of 1/60 may add up to a hair under 0.5, which would
        // otherwise cost a 31st frame.
        const double until = world().time() + s;
        while (world().time() < until - 1e-6) world().step(1.0 / 60);
    }
    // Frames until the condition holds; false if it has not after `limit` seconds.
    bool until(const std::function<bool()>& done, double limit = 30) {
        const double give_up = world().time() + limit;
        while (!done()) {
            if (world().time() > give_up) return false;
            world().step(1.0 / 60);
        }
        return true;
    }
    // The centre of the object's collider (or of its rectangle on the screen canvas).
    Vec3 screen_point(const char* name) {
        GameObject& o = object(name);
        Vec2 centre, size;
        if (world().ui_rect_on_screen(o, centre, size)) return {centre.x, centre.y, 0};
        Vec3 at = o.transform().position();
        if (auto* box = o.get<BoxCollider>()) {
            auto outline = box->world_outline();
            // Corners (1,0), (3,0), (3,2), (1,2) give lo (1,0) and hi (3,2), so the centre is
            // (2,1).
            Vec2 lo = outline.front(), hi = outline.front();
            for (Vec2 p : outline) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            at = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
        }
        return world().main_camera().world_to_screen(at);
    }
    void press(const char* name) {
        held_at = screen_point(name);
        // The press flag is up for this one frame; the state set after the step is a plain hold,
        // which lasts through later frames until release().
        world().set_pointer({held_at, true, true, false});
        world().step(1.0 / 60);
        world().set_pointer({held_at, true, false, false});
    }
    void release() {
        // Lifts where the press landed, even if the object has moved since.
        world().set_pointer({held_at, false, false, true});
        world().step(1.0 / 60);
        world().set_pointer({held_at, false, false, false});
    }
    void tap(const char* name) {
        press(name);
        release();
    }
    Animator& animator(const char* name) { return *object(name).get<Animator>(); }
    Vec3 local(const char* name) { return object(name).transform().local_position(); }
    bool collider_on(const char* name) {
        auto* c = object(name).get<BoxCollider>();
        return c && c->enabled();
    }
    bool playing(const char* sound) { return object(sound).get<AudioSource>()->is_playing(); }

    std::filesystem::path dir;
    Options options;
    std::ostringstream out;
    std::streambuf* was = nullptr;
    HeadlessBackend backend;
    std::unique_ptr<GameSession> session;
    bool opened = false;
    Vec3 held_at;
};

}  // namespace crumb::testing
