/*
 * Drives a world frame by frame, from scenario steps or for a length of time. Every step plays
 * itself through its kind, calling back into the runner for pointer moves, waits and checks, and
 * these all end in frame, the one place where the world is stepped. Input is stored first and
 * handed over by the next frame. A false from frame means the run must stop, and callers pass it
 * up at once; run then turns it into an exit status.
 */
#include "app/runner/headless_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/runner/object_aim.hpp"
#include "app/runner/object_state.hpp"
#include "engine/log/log_text.hpp"

namespace crumb {

namespace {
// Clock values reached by adding up 1/fps can land a hair short of a deadline; without this slack
// such a wait would play one frame too many.
constexpr double kTimeEpsilon = 1e-6;

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    // A tiny negative such as -0.0001 rounds to "-0.000"; dropping the sign keeps equal states
    // printing equal text.
    if (s == "-0.000") s = "0.000";
    return s;
}
std::string vec(Vec3 v) {
    return num(v.x) + "," + num(v.y) + "," + num(v.z);
}
const char* on_off(bool b) {
    return b ? "on" : "off";
}

}  // namespace

GameObject* HeadlessRunner::resolve(const std::string& name) const {
    return object_aim::resolve(m_world, name);
}

GameObject* HeadlessRunner::resolve_path(const std::string& path) const {
    return object_aim::resolve_path(m_world, path);
}

Vec2 HeadlessRunner::aim_point(const GameObject& obj) const {
    return object_aim::aim_point(m_world, obj);
}

// Parts that depend on a component appear only if the object has it. A sprite's alpha wins over an
// image's, and a box collider over a polygon one.
std::string HeadlessRunner::describe(const std::string& name) const {
    GameObject* o = resolve(name);
    if (!o) return name + " absent";
    const Transform& t = o->transform();
    std::string line = name + " active=" + (o->active_in_hierarchy() ? "1" : "0");
    line += " pos=" + vec(t.position()) + " local=" + vec(t.local_position());
    line += " rot=" + vec(t.euler_angles()) + " scale=" + vec(t.local_scale());
    auto* sprite = o->get<SpriteRenderer>();
    auto* image = o->get<UIImage>();
    if (sprite)
        line += " alpha=" + num(sprite->color.a);
    else if (image)
        line += " alpha=" + num(image->color.a);
    if (sprite) line += std::string(" sprite=") + on_off(sprite->enabled());
    Collider* box = o->get<BoxCollider>();
    if (!box) box = o->get<PolygonCollider>();
    if (box) line += std::string(" collider=") + on_off(box->enabled());
    if (auto* a = o->get<Animator>()) line += std::string(" anim=") + on_off(a->enabled());
    line += " tag=" + o->tag();
    if (image) line += " fill=" + num(image->fill_amount());
    if (auto* text = o->get<UIText>()) line += " text=\"" + text->text + "\"";
    if (auto* b = o->get<UIButton>()) line += std::string(" usable=") + on_off(b->interactable);
    return line;
}

// The point is taken to lie on the plane z = 0.
Vec2 HeadlessRunner::screen_of(Vec2 world) const {
    Vec3 s = m_world.main_camera().world_to_screen({world.x, world.y, 0});
    return {s.x, s.y};
}

// Input must be set before the step that reads it. The back key is cleared right after, so one
// press reaches one step. The hook and the stop condition see the world already stepped, and a
// false from the hook skips the stop condition.
bool HeadlessRunner::frame(double dt) {
    m_world.set_pointer(m_pointer.take_frame());
    m_world.set_back_key(m_back);
    m_world.step(dt);
    m_back = false;
    m_hint_hands.frame(m_world);
    if (m_frame_hook && !m_frame_hook()) return false;
    if (m_stop_when && m_stop_when()) return false;
    return m_world.fatal_error().empty() && !m_world.quit_requested();
}

// Plays whole frames, so the wait rounds up: at 10 fps, 0.25 s takes three frames. Zero or
// negative seconds play none and return true.
bool HeadlessRunner::frames_for(double seconds) {
    const double until = m_world.time() + seconds;
    while (m_world.time() < until - kTimeEpsilon)
        if (!frame(1.0 / m_fps)) return false;
    return true;
}

bool HeadlessRunner::press_at(Vec2 screen) {
    m_pointer.down({screen.x, screen.y, 0});
    return next_frame();
}

bool HeadlessRunner::move_to(Vec2 screen) {
    m_pointer.move({screen.x, screen.y, 0});
    return next_frame();
}

// Lifts at the last position, so the release itself moves nothing.
bool HeadlessRunner::release_pointer() {
    m_pointer.up(m_pointer.position());
    return next_frame();
}

// If the run stops during the press, the release is not sent.
bool HeadlessRunner::tap_at(Vec2 screen) {
    return press_at(screen) && release_pointer();
}

// An empty path does nothing, not even a press. Otherwise the drag lasts one press frame, at least
// one move frame and one release frame. For (0,0), (30,0), (30,10) the reached lengths are 0, 30,
// 40; with 8 steps, step 7 lies at length 35, halfway along the second leg, at (30,5).
bool HeadlessRunner::drag_along(const std::vector<Vec2>& path, double seconds) {
    if (path.empty()) return true;
    if (!press_at(path.front())) return false;
    std::vector<float> reached{0};  // path length up to each point
    for (std::size_t i = 1; i < path.size(); ++i) {
        float dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        reached.push_back(reached.back() + std::sqrt(dx * dx + dy * dy));
    }
    const long steps = std::max(1L, std::lround(seconds * m_fps));
    std::size_t leg = 1;
    for (long i = 1; i <= steps; ++i) {
        // The last step uses the end point itself, so rounding can't make the drag stop beside it.
        Vec2 at = path.back();
        if (i < steps && path.size() > 1) {
            const float along = reached.back() * static_cast<float>(i) / static_cast<float>(steps);
            while (leg + 1 < path.size() && reached[leg] < along) ++leg;
            const float span = reached[leg] - reached[leg - 1];
            // Repeated points give a leg of zero length; k = 1 then avoids dividing by zero.
            const float k = span > 0 ? (along - reached[leg - 1]) / span : 1;
            at = {path[leg - 1].x + (path[leg].x - path[leg - 1].x) * k,
                  path[leg - 1].y + (path[leg].y - path[leg - 1].y) * k};
        }
        if (!move_to(at)) return false;
    }
    return release_pointer();
}

bool HeadlessRunner::back_key() {
    m_back = true;
    return next_frame();
}

// Only a fatal error of the world gives 2; a quit, a closed window or a met stop condition counts
// as a good end.
int HeadlessRunner::status_after_stop() const {
    return m_world.fatal_error().empty() ? 0 : 2;
}

// A step without a file of its own falls back to the file being run, giving for example
// "main.txt:12".
std::string HeadlessRunner::place_of(const ScenarioStep& s, const std::string& file) {
    return (s.file.empty() ? file : s.file) + ":" + std::to_string(s.line);
}

Played HeadlessRunner::until(const ScenarioStep& s, const std::string& file,
                             const std::function<bool()>& reached,
                             const std::function<std::string()>& why) {
    const double dt = 1.0 / m_fps;
    const double until = m_world.time() + s.seconds;
    bool go_on = true;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // met by the last frame still passes. With zero seconds it must hold at once.
    while (go_on && !reached()) {
        if (m_world.time() >= until - kTimeEpsilon) {
            fail(s, file, why() + " after " + num(static_cast<float>(s.seconds)) + " s");
            return Played::Failed;
        }
        go_on = frame(dt);
    }
    // A stop during the last frame wins, even if that frame also met the condition.
    return go_on ? Played::Next : Played::Stop;
}

Played HeadlessRunner::shot(const ScenarioStep& s, const std::string& file) {
    // Only a warning, so the same scenario can still pass in a build that can't draw.
    if (!m_shot) {
        m_world.log().warning(place_of(s, file) + ": shot needs a build that draws (--render)");
    } else if (!m_shot(s.name)) {
        fail(s, file, "could not save the picture");
        return Played::Failed;
    }
    return Played::Next;
}

// A call that reaches no method would pass unnoticed: the scenario would test nothing.
std::string HeadlessRunner::call_problem(const GameObject& obj, const ScenarioStep& s) const {
    // Looks through all live scripts on the object: one with the method is enough, and one whose
    // method takes a number is enough for a call that passes one. An empty result means the call
    // can go ahead.
    bool found = false;
    bool takes_int = false;
    for (const auto& c : obj.components()) {
        // The kind test is what makes the cast to Script below valid; removed components don't
        // count.
        if (c->kind() != ComponentKind::Script || c->is_removed()) continue;
        if (const MethodSlot* slot =
                static_cast<const Script&>(*c).script_class().method(s.method)) {
            found = true;
            takes_int = takes_int || slot->takes_int;
        }
    }
    if (!found) return "no script on it has a method " + quote_name(s.method);
    if (s.arg && !takes_int) return quote_name(s.method) + " takes no number";
    return {};
}

// The constant false lets a bool caller log and give up in one return statement.
bool HeadlessRunner::fail(const ScenarioStep& s, const std::string& file, const std::string& why) {
    m_world.log().error(place_of(s, file) + ": " + printable(s.text, 300) + ": " + why);
    return false;
}

void HeadlessRunner::print_playing() {
    auto playing = m_world.playing_loops();
    if (playing.empty()) m_world.trace("playing", "nothing");
    for (const World::PlayingLoop& p : playing)
        m_world.trace("playing", std::string(p.kind) + " \"" + p.object->name() + "\"" +
                                     (p.ambient ? " ambient" : ""));
}

void HeadlessRunner::report_loops_left_playing() {
    for (const World::PlayingLoop& p : m_world.playing_loops())
        if (!p.ambient)
            m_world.log().warning("end of the scenario with the " + std::string(p.kind) + " \"" +
                                  p.object->name() + "\" still playing in \"" +
                                  m_world.scene_name() + "\"");
}

// No step can fail here, so the status is only 0 or 2.
int HeadlessRunner::run_seconds(double seconds) {
    if (!frames_for(seconds)) return status_after_stop();
    return 0;
}

// Steps run in order, and the first that does not answer Next ends the run.
int HeadlessRunner::run(const std::vector<ScenarioStep>& steps, const std::string& file) {
    for (const ScenarioStep& s : steps) {
        switch (s.kind->play(*this, s, file)) {
            case Played::Next:
                break;
            case Played::Stop:
                return status_after_stop();
            case Played::Failed:
                return 1;
        }
    }
    // Reached only when every step has played, since a stop or a failure returns earlier. The
    // warnings leave the status at 0.
    if (m_report_loops) report_loops_left_playing();
    return 0;
}

}  // namespace crumb
