/*
 * Plays a scenario against the world in simulated time. run() turns steps into pointer, back-key
 * and waiting changes, and time passes only through frame(), which hands the input to the world
 * and steps it once. Position and the held button carry over from one scenario step to the next,
 * while press, release and back last a single frame. Names are looked up when a step needs them,
 * through resolve(), and aim_point() turns the object into a screen position. The status is 0 for
 * a finished or quit run, 1 for a failed step and 2 for a fatal error.
 */
#include "app/headless_runner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crumb {

namespace {
// World time is a sum of rounded frame times and may end a hair short of its goal; without this
// slack such a wait would run one frame too many.
constexpr double kTimeEpsilon = 1e-6;

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    // A tiny negative such as -0.0001 rounds to "-0.000"; dropping the sign keeps printed lines
    // comparable.
    if (s == "-0.000") s = "0.000";
    return s;
}
std::string vec(Vec3 v) {
    return num(v.x) + "," + num(v.y) + "," + num(v.z);
}
const char* on_off(bool b) {
    return b ? "on" : "off";
}

// The first box or polygon collider that is enabled and not removed, or null. Whether the object
// itself is active is left to the caller.
Collider* enabled_collider(const GameObject& obj) {
    for (auto& c : obj.components()) {
        if (c->kind() != ComponentKind::BoxCollider && c->kind() != ComponentKind::PolygonCollider)
            continue;
        if (!c->is_removed() && c->enabled()) return static_cast<Collider*>(c.get());
    }
    return nullptr;
}
}  // namespace

// "@Name" finds the object carrying a script of that class, "#tag" a tagged object, and anything
// else goes to the world's own lookup. A lone "@" or "#" counts as a plain name. Null when nothing
// fits.
GameObject* HeadlessRunner::resolve(const std::string& name) const {
    if (name.size() > 1 && name[0] == '@') {
        const ScriptClass* cls = m_world.scripts().find(name.substr(1));
        Script* s = cls ? m_world.find_script(*cls) : nullptr;
        return s ? &s->game_object() : nullptr;
    }
    if (name.size() > 1 && name[0] == '#') {
        // Tagged objects without a working collider are passed over, so the name leads to one that
        // can be hit.
        for (GameObject* o : m_world.find_with_tag(name.substr(1)))
            if (auto* c = enabled_collider(*o); c && c->is_active_and_enabled()) return o;
        return nullptr;
    }
    return m_world.find(name);
}

// Where on screen to point at an object: the middle of its collider's bounds, else of its UI
// rectangle, else its position. The collider comes first because it may sit away from the object's
// position.
Vec2 HeadlessRunner::aim_point(const GameObject& obj) const {
    Camera& cam = m_world.main_camera();
    if (Collider* c = enabled_collider(obj)) {
        auto outline = c->world_outline();
        if (!outline.empty()) {
            float x0 = outline[0].x, x1 = x0, y0 = outline[0].y, y1 = y0;
            for (auto p : outline) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            // An outline from x 2 to 6 and y 1 to 3 aims at (4, 2) in the world.
            Vec3 s = cam.world_to_screen({(x0 + x1) / 2, (y0 + y1) / 2, 0});
            return {s.x, s.y};
        }
    }
    Vec2 centre, size;
    if (m_world.ui_rect_on_screen(obj, centre, size)) return centre;
    Vec3 s = cam.world_to_screen(obj.transform().position());
    return {s.x, s.y};
}

// One line of state for a print step. Fields for a component appear only if the object has it, and
// a missing object is reported as absent without failing the run.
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
    // Disabled colliders count here, unlike in enabled_collider(), so that "off" can be shown. A
    // box is preferred to a polygon.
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

// Input is set before the step so the world sees it in that same step. False means the run must
// stop: the hook said so, a fatal error came up or the game asked to quit.
bool HeadlessRunner::frame(double dt) {
    PointerState p;
    p.position = m_pointer;
    p.held = m_held;
    p.pressed = m_pressed;
    p.released = m_released;
    m_world.set_pointer(p);
    m_world.set_back_key(m_back);
    m_world.step(dt);
    // Cleared before the hook can return early, so a press lasts one step; m_held stays until a
    // step lets go.
    m_pressed = m_released = m_back = false;
    if (m_frame_hook && !m_frame_hook()) return false;
    return m_world.fatal_error().empty() && !m_world.quit_requested();
}

bool HeadlessRunner::frames_for(double seconds) {
    // Whole frames only, rounded up: where a step moves time on by its full length, 0.04 s at 60
    // fps takes 3 frames. Zero seconds takes none.
    const double until = m_world.time() + seconds;
    while (m_world.time() < until - kTimeEpsilon)
        if (!frame(1.0 / m_fps)) return false;
    return true;
}

// A quit, or a hook that returned false, is an ordinary end with status 0; only a fatal error
// gives 2.
int HeadlessRunner::status_after_stop() const {
    return m_world.fatal_error().empty() ? 0 : 2;
}

// Logs the scenario line with the reason. In run() the call is followed by a comma and 1, which
// makes 1 the exit status.
bool HeadlessRunner::fail(const ScenarioStep& s, const std::string& file, const std::string& why) {
    m_world.log().error(file + ":" + std::to_string(s.line) + ": " + s.text + ": " + why);
    return false;
}

int HeadlessRunner::run_seconds(double seconds) {
    if (!frames_for(seconds)) return status_after_stop();
    return 0;
}

int HeadlessRunner::run(const std::vector<ScenarioStep>& steps, const std::string& file) {
    using Kind = ScenarioStep::Kind;
    const double dt = 1.0 / m_fps;
    for (const ScenarioStep& s : steps) {
        bool go_on = true;
        // Looks the object up as it is now, so one that has moved since the last step is aimed at
        // in its new place.
        auto target_of = [&](const std::string& name, Vec2& at) {
            GameObject* o = resolve(name);
            if (!o) return false;
            at = aim_point(*o);
            return true;
        };
        switch (s.kind) {
            case Kind::Wait:
                go_on = frames_for(s.seconds);
                break;
            case Kind::Step:
                // A single step of the given length, where Wait cuts its time into frames of
                // 1/fps.
                go_on = frame(s.seconds);
                break;
            case Kind::Frames:
                for (long i = 0; i < s.frames && go_on; ++i) go_on = frame(dt);
                break;
            case Kind::Tap:
            // Press leaves the button held for later Move and Release steps. Tap adds a second
            // frame that lets go at the same point, without aiming again.
            case Kind::Press: {
                Vec2 at;
                if (!target_of(s.name, at)) return fail(s, file, "no active object"), 1;
                m_pointer = {at.x, at.y, 0};
                m_held = m_pressed = true;
                go_on = frame(dt);
                if (go_on && s.kind == Kind::Tap) {
                    m_held = false;
                    m_released = true;
                    go_on = frame(dt);
                }
                break;
            }
            case Kind::Move: {
                Vec2 at;
                if (!target_of(s.name, at)) return fail(s, file, "no active object"), 1;
                // The button is left as it was, so this drags after a Press and merely hovers
                // otherwise.
                m_pointer = {at.x, at.y, 0};
                go_on = frame(dt);
                break;
            }
            case Kind::Release:
                m_held = false;
                m_released = true;
                go_on = frame(dt);
                break;
            case Kind::Drag: {
                Vec2 from, to;
                if (!target_of(s.name, from)) return fail(s, file, "no active object"), 1;
                // Both ends are fixed before the first frame; a target that moves during the drag
                // is not followed.
                if (!target_of(s.target, to))
                    return fail(s, file, "no active object \"" + s.target + "\""), 1;
                m_pointer = {from.x, from.y, 0};
                m_held = m_pressed = true;
                go_on = frame(dt);
                // Half a second at 60 fps gives 30 moves, 32 frames with the press and the
                // release. The minimum of 1 keeps the division below valid for a drag of 0
                // seconds, which jumps straight to the target.
                long n = std::max(1L, std::lround(s.seconds * m_fps));
                for (long i = 1; i <= n && go_on; ++i) {
                    // Counting from 1 to n makes the last k exactly 1, so the drag ends on the
                    // target. From x 100 to 400 in 4 moves, the first goes to 175.
                    float k = static_cast<float>(i) / static_cast<float>(n);
                    m_pointer = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0};
                    go_on = frame(dt);
                }
                if (go_on) {
                    m_held = false;
                    m_released = true;
                    go_on = frame(dt);
                }
                break;
            }
            case Kind::Key:
                m_back = true;
                go_on = frame(dt);
                break;
            case Kind::Call: {
                GameObject* o = resolve(s.name);
                if (!o) {
                    // A missing object is only a warning here and the run goes on, while the
                    // pointer steps fail on it.
                    m_world.log().warning(file + ":" + std::to_string(s.line) + ": " + s.text +
                                          ": no active object");
                    break;
                }
                // No frame is made, so the world is not stepped until a later step lets time pass.
                m_world.send_message(*o, s.method, s.arg);
                break;
            }
            case Kind::Print:
                m_world.trace("print", describe(s.name));
                break;
            case Kind::UntilScene: {
                // The limit is in world time and is tested before a frame is made. A scene that is
                // already open costs no frame, and a limit of 0 fails at once if it is not.
                const double until = m_world.time() + s.seconds;
                while (go_on && m_world.scene_name() != s.name) {
                    if (m_world.time() >= until - kTimeEpsilon)
                        return fail(s, file,
                                    "still in \"" + m_world.scene_name() + "\" after " +
                                        num(static_cast<float>(s.seconds)) + " s"),
                               1;
                    go_on = frame(dt);
                }
                break;
            }
            case Kind::UntilActive: {
                const double until = m_world.time() + s.seconds;
                // Looked up again after every frame, since the object may appear, or gain a
                // working collider for a "#tag", at any step.
                while (go_on && !resolve(s.name)) {
                    if (m_world.time() >= until - kTimeEpsilon)
                        return fail(s, file,
                                    "no active object after " + num(static_cast<float>(s.seconds)) +
                                        " s"),
                               1;
                    go_on = frame(dt);
                }
                break;
            }
            case Kind::ExpectScene:
                if (m_world.scene_name() != s.name)
                    return fail(s, file, "the open scene is \"" + m_world.scene_name() + "\""), 1;
                break;
            case Kind::Shot:
                // Without a viewer attached the step only warns, so the same scenario can still be
                // played undrawn.
                if (!m_shot) {
                    m_world.log().warning(file + ":" + std::to_string(s.line) +
                                          ": shot needs a build that draws (--render)");
                } else if (!m_shot(s.name)) {
                    return fail(s, file, "could not save the picture"), 1;
                }
                break;
        }
        // Steps cut short by the world or the hook end here, and the rest of the scenario is
        // skipped; failed steps have already returned 1 above.
        if (!go_on) return status_after_stop();
    }
    return 0;
}

}  // namespace crumb
