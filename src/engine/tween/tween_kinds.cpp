/*
 * Gives each kind of tween its three steps: capture() takes the start and the target from the
 * object, write() sets the object to a point of the run, and write_end() puts it at one end or the
 * other. The transform kinds build on AxisTween and supply how to read, store and aim; fades and
 * shakes do the steps themselves. Both write steps use what capture() stored, so it has to run
 * first. Its result is the distance for "speed", and 0 for fades and shakes.
 */
#include "engine/tween/tween_kinds.hpp"

#include <cmath>

#include "platform/components.hpp"

namespace crumb {

namespace {

Vec3 read_rotation(const GameObject& obj, bool local) {
    return local ? obj.transform().local_euler_angles() : obj.transform().euler_angles();
}

void store_rotation(GameObject& obj, bool local, Vec3 v) {
    if (local)
        obj.transform().set_local_euler_angles(v);
    else
        obj.transform().set_euler_angles(v);
}

// The angle equal to `target` in whole turns that lies nearest `start`, so a
// rotation takes the shorter way round (350 to 10 turns +20, not -340).
float nearest_turn(float start, float target) {
    // The result may leave 0..360: 350 to 10 gives 370, so a plain lerp from start runs the short
    // way. A difference of exactly 180 stays +180.
    return start + std::remainder(target - start, 360.0f);
}

}  // namespace

// --- moves, scales, rotations ------------------------------------------------------

float AxisTween::span(const GameObject&, Vec3 from, Vec3 to) const {
    return distance(from, to);
}

float AxisTween::capture(GameObject& obj) {
    m_from = read(obj);
    // Needs m_from already read: axes without a request take their target from it.
    m_to = target_from(m_from);
    return span(obj, m_from, m_to);
}

void AxisTween::write(GameObject& obj, float p, TweenHost&) {
    store(obj, lerp_exact(m_from, m_to, eased(p)));
}

// Skips the curve, so the object lands on the stored end itself, whatever the easing gives there.
void AxisTween::write_end(GameObject& obj, bool at_target) {
    store(obj, at_target ? m_to : m_from);
}

MoveTween::MoveTween(GameObject& obj, TweenArgs args)
    : AxisTween(TweenSlot::move_to, obj, std::move(args), EaseType::easeOutExpo) {}

Vec3 MoveTween::read(const GameObject& obj) const {
    return local() ? obj.transform().local_position() : obj.transform().position();
}

// Repeats the body of store(), which write_end() still uses: a change to how a move is stored
// belongs in both.
void MoveTween::write(GameObject& obj, float p, TweenHost&) {
    const Vec3 v = lerp_exact(m_from, m_to, eased(p));
    if (local())
        obj.transform().set_local_position(v);
    else
        obj.transform().set_position(v);
}

void MoveTween::store(GameObject& obj, Vec3 v) const {
    if (local())
        obj.transform().set_local_position(v);
    else
        obj.transform().set_position(v);
}

Vec3 MoveTween::target_from(Vec3 start) const {
    // A whole position wins; single axes are then not looked at.
    if (auto whole = vector(TweenKey::position)) return *whole;
    return given_axes(start);
}

float MoveTween::span(const GameObject& obj, Vec3 from, Vec3 to) const {
    // A straight line in the parent's space is a straight line in the world too,
    // stretched and turned by the parent: its world length is what speed covers.
    const GameObject* parent = local() ? obj.transform().parent() : nullptr;
    // Example: under an unturned parent scaled by 2, a local move of 3 along x counts as 6.
    if (!parent) return distance(from, to);
    return parent->transform().local_to_world().apply_vector(to - from).length();
}

ScaleTween::ScaleTween(GameObject& obj, TweenArgs args)
    : AxisTween(TweenSlot::scale_to, obj, std::move(args), EaseType::easeOutExpo) {}

Vec3 ScaleTween::read(const GameObject& obj) const {
    return obj.transform().local_scale();
}

void ScaleTween::store(GameObject& obj, Vec3 v) const {
    obj.transform().set_local_scale(v);
}

Vec3 ScaleTween::target_from(Vec3 start) const {
    return given_axes(start);
}

RotateTween::RotateTween(GameObject& obj, TweenArgs args, bool by)
    : AxisTween(by ? TweenSlot::rotate_by : TweenSlot::rotate_to, obj, std::move(args),
                EaseType::easeOutExpo),
      m_by(by) {}

Vec3 RotateTween::read(const GameObject& obj) const {
    return read_rotation(obj, local());
}

void RotateTween::store(GameObject& obj, Vec3 v) const {
    store_rotation(obj, local(), v);
}

Vec3 RotateTween::target_from(Vec3 start) const {
    if (m_by) {
        // Amounts are whole turns.
        Vec3 turns = given_axes({0, 0, 0});
        // Not shortened by nearest_turn(): 0.25 turns adds 90 degrees, and 2 turns really spins
        // through 720.
        return start + turns * 360.0f;
    }
    Vec3 to = given_axes(start);
    // An axis left out has its start as target and stays put. So does a target whole turns away: 0
    // to 720 does not move.
    return {nearest_turn(start.x, to.x), nearest_turn(start.y, to.y), nearest_turn(start.z, to.z)};
}

// --- fades -------------------------------------------------------------------------------

FadeTween::FadeTween(GameObject& obj, TweenArgs args)
    : Tween(TweenSlot::fade_to, obj, std::move(args), EaseType::linear) {}

float FadeTween::capture(GameObject& obj) {
    // Each tint fades from its own alpha; a part added later is left alone.
    if (auto* s = obj.get<SpriteRenderer>()) m_parts[0] = {true, s->color.a};
    if (auto* i = obj.get<UIImage>()) m_parts[1] = {true, i->color.a};
    if (auto* t = obj.get<UIText>()) m_parts[2] = {true, t->color.a};
    m_to = number(TweenKey::a);
    return 0;
}

// k runs from 0 at the start alpha to 1 at the target. Components are looked up again at each
// step, as one may have gone since capture(); without a requested alpha each part keeps its own.
void FadeTween::set_alpha(GameObject& obj, float k) const {
    auto alpha = [&](const Part& part) {
        return lerp_exact(part.from, m_to.value_or(part.from), k);
    };
    if (m_parts[0].present)
        if (auto* s = obj.get<SpriteRenderer>()) s->color.a = alpha(m_parts[0]);
    if (m_parts[1].present)
        if (auto* i = obj.get<UIImage>()) i->color.a = alpha(m_parts[1]);
    if (m_parts[2].present)
        if (auto* t = obj.get<UIText>()) t->color.a = alpha(m_parts[2]);
}

void FadeTween::write(GameObject& obj, float p, TweenHost&) {
    set_alpha(obj, eased(p));
}

void FadeTween::write_end(GameObject& obj, bool at_target) {
    set_alpha(obj, at_target ? 1 : 0);
}

// --- shakes --------------------------------------------------------------------------------

ShakeTween::ShakeTween(GameObject& obj, TweenArgs args)
    : Tween(TweenSlot::shake_rotation, obj, std::move(args), EaseType::easeOutExpo) {}

float ShakeTween::capture(GameObject& obj) {
    m_from = read_rotation(obj, local());
    Vec3 amplitude = given_axes({0, 0, 0});
    // The sign of an amplitude means nothing; made positive, it passes the "> 0" tests in write().
    m_amplitude = {std::fabs(amplitude.x), std::fabs(amplitude.y), std::fabs(amplitude.z)};
    return 0;
}

void ShakeTween::write(GameObject& obj, float p, TweenHost& host) {
    // No curve: the swing shrinks straight from the full amplitude to nothing.
    Vec3 swing = m_amplitude * (1 - p);
    // Each step starts from the captured rotation, not the last one, so the random offsets never
    // add up. With amplitude 10 at p = 0.75, x lies within 2.5 of its start.
    Vec3 r = m_from;
    if (swing.x > 0) r.x += host.random_between(-swing.x, swing.x);
    if (swing.y > 0) r.y += host.random_between(-swing.y, swing.y);
    if (swing.z > 0) r.z += host.random_between(-swing.z, swing.z);
    store_rotation(obj, local(), r);
}

// A shake has no target: either end is the start rotation.
void ShakeTween::write_end(GameObject& obj, bool) {
    store_rotation(obj, local(), m_from);
}

}  // namespace crumb
