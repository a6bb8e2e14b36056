/*
 * Reads an animator and its states into animation clips. add_animator runs a table of field
 * handlers over the component's value and calls read_state for each state, which uses tables of
 * its own for the state, its tracks and its events; read_keys turns each key list into typed keys.
 * The latest time met in any of them is gathered to check or supply the state's length. Clips are
 * filled at once, but their targets and event methods are checked only when settle runs the queued
 * step.
 */
#include "engine/content/scene_loader.hpp"

#include <algorithm>

#include "engine/content/field_table.hpp"
#include "engine/content/object_path.hpp"
#include "engine/content/value_readers.hpp"
#include "engine/log/log_text.hpp"

namespace crumb {

using namespace content;

namespace {

// last_time is only ever raised, so one variable can be passed through all key lists of a state to
// gather the latest time among them.
template <class V, class Read>
std::vector<Key<V>> read_keys(const Value& v, const Where& w, float& last_time, Read&& read) {
    check_array(v, w);
    std::vector<Key<V>> keys;
    keys.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        Where at = w.element(static_cast<int>(i));
        const Value& k = v[i];
        if (!k.is_array() || k.size() != 2) wrong_type(k, at, "a key [time, value]");
        Where time_at = at.at("time");
        float t = read_duration(k[0], time_at);
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.4 after 0.5 is refused. An empty
        // list passes too and leaves last_time alone.
        if (!keys.empty() && t < keys.back().time)
            fail(at, "keys must be in time order (" + describe(k[0]) + " comes after " +
                         number_text(keys.back().time) + ")");
        Where value_at = at.at("value");
        keys.push_back({t, read(k[1], value_at)});
        last_time = std::max(last_time, t);
    }
    return keys;
}

}  // namespace

void SceneLoader::add_animator(GameObject& obj, const Value& v, const Where& w) {
    struct AnimatorRead {
        Animator& c;
        // Only remembered while the fields are read and looked up afterwards, when every state is
        // known, so `default` may stand before `states`.
        const Value* default_state = nullptr;
    };
    static constexpr Field<AnimatorRead> fields[] = {
        {"enabled", [](auto& l, auto& a, auto& x, auto& at) { l.enabled(a.c, x, at); }},
        {"states",
         [](auto& l, auto& a, auto& x, auto& at) {
             check_array(x, at);
             for (std::size_t i = 0; i < x.size(); ++i) {
                 Where sw = at.element(static_cast<int>(i));
                 AnimationClip clip = l.read_state(a.c.game_object(), x[i], sw);
                 for (auto& other : a.c.states)
                     if (other.name == clip.name)
                         fail(sw, "there is already a state " + quote_name(clip.name));
                 a.c.states.push_back(std::move(clip));
             }
         }},
        {"default", [](auto&, auto& a, auto& x, auto&) { a.default_state = &x; }},
        {"speed", [](auto&, auto& a, auto& x,
                     auto& at) { a.c.speed = read_between(x, at, 0, Ranges::kScale); }},
    };
    AnimatorRead a{*obj.add<Animator>()};
    read_fields(*this, fields, a, v, w);
    Animator* c = &a.c;
    if (a.default_state) {
        Where at = w.at("default");
        std::string name(read_string(*a.default_state, at));
        bool known = std::any_of(c->states.begin(), c->states.end(),
                                 [&](const AnimationClip& s) { return s.name == name; });
        if (!known) fail(at, "no state " + quote_name(name) + " in this animator");
        c->default_state = std::move(name);
    }
}

AnimationClip SceneLoader::read_state(GameObject& obj, const Value& v, Where w) {
    check_object(v, w);
    const Value* name = v.find("name");
    if (!name) fail(w, "a state needs a \"name\"");

    // Settled once the file is built: targets must exist and carry what the keys
    // change, and events need a script method on the object.
    struct TrackCheck {
        // Points into the document, so that a late refusal can still find its place; the document
        // must outlive settling.
        const Value* track;
        std::string target;
        bool needs_renderer;
    };
    struct EventCheck {
        const Value* event;
        std::string method;
        bool has_arg;
    };
    struct StateRead {
        AnimationClip clip;
        float last = 0;
        // Held back until all fields are read, because it can be judged only against the final
        // value of `last`.
        const Value* length = nullptr;
        std::vector<TrackCheck> tracks;
        std::vector<EventCheck> events;
    };
    struct TrackRead {
        AnimationTrack& track;
        float& last;
        bool needs_renderer = false;
    };
    struct EventRead {
        AnimationEvent e;
        // Tells an event that was given a time from one that was not, which the value of e.time
        // alone cannot do.
        bool timed = false;
    };

    static constexpr Field<TrackRead> track_fields[] = {
        {"target", [](auto&, auto& t, auto& x,
                      auto& at) { t.track.target = std::string(read_string(x, at)); }},
        {"position",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.position = read_keys<Vec3>(x, at, t.last, read_position);
         }},
        {"rotation",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.rotation = read_keys<Vec3>(x, at, t.last, read_rotation);
         }},
        {"scale", [](auto&, auto& t, auto& x,
                     auto& at) { t.track.scale = read_keys<Vec3>(x, at, t.last, read_scale); }},
        {"alpha",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.alpha = read_keys<float>(x, at, t.last, [](const Value& j, const Where& p) {
                 return read_between(j, p, 0, 1);
             });
             // Set even when the key list is empty, so such a track still demands a sprite or
             // ui_image on its target.
             t.needs_renderer = true;
         }},
        {"sprite",
         [](auto& l, auto& t, auto& x, auto& at) {
             t.track.sprite = read_keys<const Sprite*>(
                 x, at, t.last, [&l](const Value& j, const Where& p) { return l.picture(j, p); });
             t.needs_renderer = true;
         }},
        {"renderer",
         [](auto&, auto& t, auto& x, auto& at) {
             t.track.renderer = read_keys<bool>(x, at, t.last, read_bool);
             t.needs_renderer = true;
         }},
    };
    static constexpr Field<EventRead> event_fields[] = {
        {"time",
         [](auto&, auto& e, auto& x, auto& at) {
             e.e.time = read_duration(x, at);
             e.timed = true;
         }},
        {"method",
         [](auto&, auto& e, auto& x, auto& at) { e.e.method = std::string(read_string(x, at)); }},
        {"arg", [](auto&, auto& e, auto& x, auto& at) { e.e.arg = read_int(x, at); }},
    };
    static constexpr Field<StateRead> fields[] = {
        // The name is read first, as it labels the state.
        {"name", [](auto&, auto&, auto&, auto&) {}},
        {"length", [](auto&, auto& s, auto& x, auto&) { s.length = &x; }},
        {"loop", [](auto&, auto& s, auto& x, auto& at) { s.clip.loop = read_bool(x, at); }},
        {"tracks",
         [](auto& l, auto& s, auto& x, auto& at) {
             check_array(x, at);
             for (std::size_t i = 0; i < x.size(); ++i) {
                 Where tw = at.element(static_cast<int>(i));
                 AnimationTrack track;
                 TrackRead t{track, s.last};
                 read_fields(l, track_fields, t, x[i], tw);
                 // A track with no target and no such keys changes only the transform of the
                 // animator's own object, which already exists, so nothing is left to check. The
                 // target is copied here because the track is moved away next.
                 if (!track.target.empty() || t.needs_renderer)
                     s.tracks.push_back({&x[i], track.target, t.needs_renderer});
                 s.clip.tracks.push_back(std::move(track));
             }
         }},
        {"events",
         [](auto& l, auto& s, auto& x, auto& at) {
             check_array(x, at);
             for (std::size_t i = 0; i < x.size(); ++i) {
                 Where ew = at.element(static_cast<int>(i));
                 EventRead r;
                 read_fields(l, event_fields, r, x[i], ew);
                 AnimationEvent& e = r.e;
                 if (!r.timed) fail(ew, "an event needs a \"time\"");
                 if (e.method.empty()) fail(ew, "an event needs a \"method\"");
                 if (!s.clip.events.empty() && e.time < s.clip.events.back().time)
                     fail(ew, "events must be in time order");
                 s.last = std::max(s.last, e.time);
                 // Must come before the move below: `e` refers into r, and its method is copied
                 // for the later check.
                 s.events.push_back({&x[i], e.method, e.arg.has_value()});
                 s.clip.events.push_back(std::move(e));
             }
         }},
    };

    StateRead s;
    s.clip.name = std::string(read_string(*name, w.at("name")));
    // Set before the other fields are read, so that their messages name the state. The label is a
    // view of s.clip.name, which must not change or move while w is in use.
    w.label = s.clip.name;
    read_fields(*this, fields, s, v, w);
    AnimationClip& clip = s.clip;
    const Value* length = s.length;
    const float last = s.last;

    // Without a length the state lasts until its last key or event.
    if (length) {
        Where at = w.at("length");
        clip.length = read_above_zero(*length, at);
        if (clip.length > Ranges::kDuration)
            fail(at, "must be at most " + number_text(Ranges::kDuration) + " seconds, got " +
                         describe(*length));
        // A length equal to the last time is accepted: keys up to 1.5 fit a length of 1.5, but not
        // one of 1.4.
        if (last > clip.length)
            fail(at, "the state has keys or events up to " + number_text(last) +
                         ", after its length " + describe(*length));
    } else {
        // Keys up to 0.8 give a length of 0.8. A state with nothing after time 0, such as a single
        // pose, gets 1, so the length is above zero here just as when it is given.
        clip.length = last > 0 ? last : 1;
    }

    // `clip` is a reference to a member of s, so a plain return would copy it with all its keys;
    // hence the explicit move.
    if (s.tracks.empty() && s.events.empty()) return std::move(clip);
    // The step owns its lists and holds nothing of the clip, which moves on into the animator's
    // states. obj is captured by reference and must live until settle. The wait is needed because
    // build_object makes components before scripts and children, so neither a target below obj nor
    // a script method on it can be found yet.
    m_settle.push_back([this, &obj, tracks = std::move(s.tracks), events = std::move(s.events)] {
        for (auto& t : tracks) {
            // An empty target means the animator's own object. A named one is sought only among
            // its descendants, so giving obj's own name does not select obj itself.
            GameObject* target = t.target.empty() ? &obj : find_below(obj, t.target);
            if (!target)
                throw ContentError(m_doc.place_of(t.track) + " > target: no object " +
                                   quote_name(t.target) + " below " + quote_name(obj.name()));
            if (t.needs_renderer && !target->get<SpriteRenderer>() && !target->get<UIImage>())
                throw ContentError(m_doc.place_of(t.track) +
                                   ": alpha, sprite and renderer keys need a sprite or ui_image "
                                   "on " +
                                   quote_name(target->name()));
        }
        // Event methods are looked for on the animator's own object, whichever objects the tracks
        // change.
        for (auto& e : events) check_method(obj, e.method, e.has_arg, e.event);
    });
    return std::move(clip);
}

}  // namespace crumb
