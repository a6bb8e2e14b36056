#include "engine/scene/world.hpp"

#include <algorithm>
#include <chrono>

#include "engine/content/content_error.hpp"
#include "engine/content/scene_source.hpp"
#include "engine/scene/engine_access.hpp"

namespace crumb {

World::World(StreamLog& log, KeyValueStore& store, Backend& backend, const ScriptRegistry& scripts,
             SceneSource* scenes, WorldConfig config)
    : m_log(log),
      m_store(store),
      m_backend(backend),
      m_scripts(scripts),
      m_scenes(scenes),
      m_ads(
          config.ads, [this] { return m_time; },
          [this](std::string_view line) { m_log.trace("ads", line); },
          [this](AdOwner owner) { return script_alive(owner); }),
      m_physics([this](Collider& trigger, Collider& other) {
          // Both sides hear of the contact, each with the other collider.
          GameObject& a = trigger.game_object();
          GameObject& b = other.game_object();
          each_script(a, [&](Script& s) { s.on_trigger_enter(other); });
          each_script(b, [&](Script& s) { s.on_trigger_enter(trigger); });
      }),
      m_tweens(m_tween_bridge),
      m_random(config.seed) {
    m_log.set_clock([this] { return m_time; });
}

World::~World() {
    // Coroutine frames and tweens go first; they may refer to objects.
    m_scheduler.clear();
    m_tweens.clear();
    m_physics.clear();
    m_fallback_camera.reset();
    m_fallback_camera_object.reset();
    m_log.set_clock({});
}

// --- objects ---------------------------------------------------------------------------

GameObject& World::create_object(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, m_next_object++, std::move(name));
    GameObject& ref = *obj;
    m_owned.push_back(std::move(obj));
    register_object(ref);
    if (parent) ref.transform().set_parent(parent, false);
    return ref;
}

void World::register_object(GameObject& obj) {
    m_order.push_back(&obj);
    m_by_name[obj.name()].push_back(&obj);
    m_by_tag[obj.tag()].push_back(&obj);
    if (m_by_id.size() <= obj.id()) m_by_id.resize(obj.id() + 1, nullptr);
    m_by_id[obj.id()] = &obj;
}

GameObject* World::resolve(ObjectId id) const {
    return id < m_by_id.size() ? m_by_id[id] : nullptr;
}

GameObject* World::find(std::string_view name) const {
    auto it = m_by_name.find(name);
    if (it == m_by_name.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) return o;
    return nullptr;
}

GameObject* World::find_any(std::string_view name) const {
    auto it = m_by_name.find(name);
    if (it == m_by_name.end() || it->second.empty()) return nullptr;
    return it->second.front();
}

std::vector<GameObject*> World::find_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = m_by_tag.find(tag);
    if (it == m_by_tag.end()) return out;
    for (GameObject* o : it->second)
        if (o->active_in_hierarchy()) out.push_back(o);
    return out;
}

Script* World::find_script(const ScriptClass& cls) const {
    for (Script* s : m_script_list)
        if (&s->script_class() == &cls && !s->is_removed() && s->is_active_and_enabled()) return s;
    return nullptr;
}

Component* World::find_component(ComponentKind kind) const {
    for (GameObject* o : m_order) {
        Component* c = o->get(kind);
        if (c && c->is_active_and_enabled()) return c;
    }
    return nullptr;
}

void World::on_tag_changed(GameObject& obj, const std::string& old_tag) {
    auto it = m_by_tag.find(old_tag);
    if (it != m_by_tag.end()) std::erase(it->second, &obj);
    // Keep scene order within the tag's list; objects tagged as they are built
    // are the newest, so they simply go last.
    auto& list = m_by_tag[obj.tag()];
    if (list.empty() || list.back()->id() < obj.id()) {
        list.push_back(&obj);
        return;
    }
    auto pos =
        std::find_if(list.begin(), list.end(), [&](GameObject* o) { return o->id() > obj.id(); });
    list.insert(pos, &obj);
}

// --- components -------------------------------------------------------------------------

void World::on_component_attached(Component& c) {
    EngineAccess::set_id(c, m_next_component++);
    switch (c.kind()) {
        case ComponentKind::Script: {
            auto& s = static_cast<Script&>(c);
            if (m_script_by_id.size() <= c.id()) m_script_by_id.resize(c.id() + 1, nullptr);
            m_script_by_id[c.id()] = &s;
            m_script_list.push_back(&s);
            m_unstarted.push_back(&s);
            if (m_building > 0)
                m_unwoken.push_back(&s);
            else
                wake(s);
            break;
        }
        case ComponentKind::Animator:
            m_animators.push_back(static_cast<Animator*>(&c));
            break;
        case ComponentKind::BoxCollider:
        case ComponentKind::PolygonCollider:
            m_physics.mark_changed(static_cast<Collider&>(c));
            break;
        case ComponentKind::Camera:
            m_cameras.push_back(static_cast<Camera*>(&c));
            break;
        case ComponentKind::AudioSource:
        case ComponentKind::ParticleSystem:
            m_autoplay.push_back(&c);
            break;
        default:
            break;
    }
}

void World::play_on_awake() {
    // Sounds and effects marked to play on their own start with their object's
    // first frame (or the first frame it is active in).
    std::erase_if(m_autoplay, [](Component* c) {
        if (!c->is_active_and_enabled()) return false;
        if (c->kind() == ComponentKind::AudioSource) {
            auto* a = static_cast<AudioSource*>(c);
            if (a->play_on_awake) a->play();
        } else {
            auto* p = static_cast<ParticleSystem*>(c);
            if (p->play_on_awake) p->play();
        }
        return true;
    });
}

void World::attach_script(GameObject& obj, std::unique_ptr<Script> script) {
    obj.attach(std::move(script));
}

Script* World::add_script(GameObject& obj, const ScriptClass& cls) {
    auto s = cls.create();
    Script* raw = s.get();
    obj.attach(std::move(s));
    return raw;
}

void World::wake(Script& s) {
    if (EngineAccess::awoken(s) || !s.game_object().active_in_hierarchy()) return;
    EngineAccess::awoken(s) = true;
    s.awake();
}

void World::wake_subtree(GameObject& obj) {
    if (!obj.active_in_hierarchy()) return;
    for (auto& c : obj.components()) {
        if (c->kind() != ComponentKind::Script || c->is_removed()) continue;
        auto& s = static_cast<Script&>(*c);
        // While a scene is being built nobody wakes before every object exists.
        if (m_building > 0) {
            if (!EngineAccess::awoken(s) &&
                std::find(m_unwoken.begin(), m_unwoken.end(), &s) == m_unwoken.end())
                m_unwoken.push_back(&s);
        } else {
            wake(s);
        }
    }
    for (GameObject* child : obj.transform().children()) wake_subtree(*child);
}

void World::end_build() {
    if (--m_building > 0) return;
    auto pending = std::move(m_unwoken);
    m_unwoken.clear();
    for (Script* s : pending)
        if (!s->is_removed()) wake(*s);
}

void World::each_collider(GameObject& obj, bool subtree, const std::function<void(Collider&)>& f) {
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::BoxCollider || c->kind() == ComponentKind::PolygonCollider)
            f(static_cast<Collider&>(*c));
    if (subtree)
        for (GameObject* child : obj.transform().children()) each_collider(*child, true, f);
}

template <class Fn>
void World::each_script(GameObject& obj, Fn&& fn) {
    // Indexes, not iterators: a handler may add components to the object.
    auto& list = obj.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->kind() != ComponentKind::Script || c->is_removed() || !c->enabled()) continue;
        fn(static_cast<Script&>(*c));
    }
}

void World::on_transform_changed(GameObject& obj) {
    for (auto& c : obj.components())
        if (c->kind() == ComponentKind::BoxCollider || c->kind() == ComponentKind::PolygonCollider)
            m_physics.mark_changed(static_cast<Collider&>(*c));
}

void World::on_active_changed(GameObject& obj) {
    each_collider(obj, true, [&](Collider& c) { m_physics.mark_changed(c); });
    wake_subtree(obj);
}

void World::on_enabled_changed(Component& c) {
    if (c.kind() == ComponentKind::BoxCollider || c.kind() == ComponentKind::PolygonCollider)
        m_physics.mark_changed(static_cast<Collider&>(c));
}

bool World::script_alive(ComponentId id) const {
    // A script destroyed during this frame is still resolvable until its end, but
    // it must hear nothing more.
    Script* s = resolve_script(id);
    if (!s || s->is_removed() || s->game_object().is_destroyed()) return false;
    return std::find(m_component_destroy_queue.begin(), m_component_destroy_queue.end(), s) ==
           m_component_destroy_queue.end();
}

Script* World::resolve_script(ComponentId id) const {
    return id < m_script_by_id.size() ? m_script_by_id[id] : nullptr;
}

void World::send_message(GameObject& obj, std::string_view method, std::optional<int> arg) {
    if (obj.is_destroyed()) return;
    auto& list = obj.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->kind() != ComponentKind::Script || c->is_removed()) continue;
        static_cast<Script*>(c)->call(method, arg);
    }
}

// --- destruction ---------------------------------------------------------------------------

void World::destroy(GameObject& obj) {
    if (obj.is_destroyed()) return;
    EngineAccess::mark_destroyed(obj);
    m_destroy_queue.push_back(&obj);
}

void World::destroy(Component& component) {
    if (std::find(m_component_destroy_queue.begin(), m_component_destroy_queue.end(), &component) ==
        m_component_destroy_queue.end())
        m_component_destroy_queue.push_back(&component);
}

void World::collect_destroy(GameObject& obj, std::vector<GameObject*>& out) {
    for (GameObject* child : obj.transform().children()) collect_destroy(*child, out);
    out.push_back(&obj);
}

void World::forget_component(Component& c) {
    switch (c.kind()) {
        case ComponentKind::Script: {
            m_scheduler.stop_owner(c.id());
            m_ads.forget_owner(c.id());
            if (c.id() < m_script_by_id.size()) m_script_by_id[c.id()] = nullptr;
            std::erase(m_script_list, static_cast<Script*>(&c));
            std::erase(m_unstarted, static_cast<Script*>(&c));
            std::erase(m_unwoken, static_cast<Script*>(&c));
            break;
        }
        case ComponentKind::Animator:
            std::erase(m_animators, static_cast<Animator*>(&c));
            break;
        case ComponentKind::BoxCollider:
        case ComponentKind::PolygonCollider:
            m_physics.remove(static_cast<Collider&>(c));
            break;
        case ComponentKind::Camera:
            std::erase(m_cameras, static_cast<Camera*>(&c));
            break;
        case ComponentKind::AudioSource:
        case ComponentKind::ParticleSystem:
            std::erase(m_autoplay, &c);
            break;
        default:
            break;
    }
}

void World::remove_objects(std::vector<GameObject*> doomed) {
    if (doomed.empty()) return;
    for (GameObject* o : doomed) {
        EngineAccess::mark_destroyed(*o);
        for (auto& c : o->components()) {
            EngineAccess::mark_removed(*c);
            forget_component(*c);
        }
        m_tweens.remove_object(o->id());
        if (o->id() == m_pressed_object) m_pressed_object = 0;
        if (o->id() == m_pressed_ui) m_pressed_ui = 0;
        auto n = m_by_name.find(o->name());
        if (n != m_by_name.end()) {
            std::erase(n->second, o);
            if (n->second.empty()) m_by_name.erase(n);
        }
        auto t = m_by_tag.find(o->tag());
        if (t != m_by_tag.end()) std::erase(t->second, o);
        if (o->id() < m_by_id.size()) m_by_id[o->id()] = nullptr;
    }
    // Unlink from parents that survive.
    for (GameObject* o : doomed) {
        GameObject* p = o->transform().parent();
        if (p && !p->is_destroyed()) std::erase(EngineAccess::children(p->transform()), o);
    }
    std::erase_if(m_order, [](GameObject* o) { return o->is_destroyed(); });
    std::erase_if(m_destroy_queue, [](GameObject* o) { return o->is_destroyed(); });
    std::erase_if(m_owned, [](const std::unique_ptr<GameObject>& o) { return o->is_destroyed(); });
}

void World::remove_destroyed() {
    // Components first: they may belong to objects that survive.
    auto comps = std::move(m_component_destroy_queue);
    m_component_destroy_queue.clear();
    for (Component* c : comps) {
        GameObject& owner = c->game_object();
        if (owner.is_destroyed()) continue;
        EngineAccess::mark_removed(*c);
        forget_component(*c);
        auto& list = EngineAccess::components(owner);
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    if (m_destroy_queue.empty()) return;
    std::vector<GameObject*> doomed;
    for (GameObject* o : m_destroy_queue) collect_destroy(*o, doomed);
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    m_destroy_queue.clear();
    remove_objects(std::move(doomed));
}

void World::dont_destroy_on_load(GameObject& obj) {
    if (obj.transform().parent()) obj.transform().set_parent(nullptr, true);
    EngineAccess::set_persistent(obj, true);
}

// --- scenes ------------------------------------------------------------------------------------

void World::load_scene(std::string_view name) {
    m_pending_scene = std::string(name);
    m_async_scene.reset();
}

void World::load_scene_async(std::string_view name) {
    if (m_async_scene && *m_async_scene == name) return;  // already on its way
    m_async_scene = std::string(name);
    m_async_frames = 1;
}

bool World::open_scene(std::string_view name) {
    if (!m_scenes || !m_scenes->has_scene(name)) {
        m_log.error("load_scene: no scene named \"" + std::string(name) + "\"; staying in \"" +
                    m_scene_name + "\"");
        return false;
    }
    replace_scene(std::string(name));
    return m_fatal.empty();
}

void World::replace_scene(const std::string& name) {
    std::vector<GameObject*> doomed;
    for (GameObject* o : m_order)
        if (!o->transform().parent() && !EngineAccess::persistent(*o)) collect_destroy(*o, doomed);
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    remove_objects(std::move(doomed));
    m_reported.clear();
    m_pressed_object = 0;
    m_pressed_ui = 0;
    m_scene_name = name;
    begin_build();
    try {
        m_scenes->build_scene(*this, name);
        m_log.trace("scene", name);
    } catch (const ContentError& e) {
        m_fatal = e.what();
        m_log.error(m_fatal);
    }
    end_build();
}

GameObject* World::instantiate(std::string_view template_name, GameObject* parent) {
    if (!m_scenes) return nullptr;
    GameObject* made = nullptr;
    begin_build();
    try {
        made = m_scenes->build_template(*this, template_name, parent);
        if (!made) content_error("instantiate", template_name, "no template of that name");
    } catch (const ContentError& e) {
        m_fatal = e.what();
        m_log.error(m_fatal);
    }
    end_build();
    return made;
}

std::string World::setting(std::string_view key) const {
    return m_scenes ? m_scenes->setting(key) : std::string();
}

// --- the frame
// ------------------------------------------------------------------------------------

namespace {
// Adds the time since the previous mark to one phase, when profiling.
class PhaseClock {
public:
    explicit PhaseClock(FrameProfile* p) : m_profile(p) {
        if (p) m_last = std::chrono::steady_clock::now();
    }
    void mark(double FrameProfile::*phase) {
        if (!m_profile) return;
        auto now = std::chrono::steady_clock::now();
        m_profile->*phase += std::chrono::duration<double>(now - m_last).count();
        m_last = now;
    }

private:
    FrameProfile* m_profile;
    std::chrono::steady_clock::time_point m_last;
};
}  // namespace

void World::step(double dt) {
    ++m_frame;
    m_dt = static_cast<float>(dt);
    m_time += dt;
    m_scheduler.begin_frame(m_time);
    m_ads.deliver();
    PhaseClock clock(m_profile);
    using P = FrameProfile;

    start_pending();
    if (!m_autoplay.empty()) play_on_awake();
    clock.mark(&P::starts);
    handle_input();
    clock.mark(&P::input);
    m_physics.detect();
    clock.mark(&P::contacts);

    start_pending();
    clock.mark(&P::starts);
    run_updates();
    clock.mark(&P::updates);
    m_physics.detect();
    clock.mark(&P::contacts);

    m_scheduler.run_due([this](ComponentId id) { return resolve_script(id) != nullptr; },
                        [this](ComponentId id, const std::string& method) {
                            Script* s = resolve_script(id);
                            if (!s) return;
                            if (!s->call(method))
                                content_error("invoke", method,
                                              "no such method on " + s->script_class().name);
                        });
    clock.mark(&P::timers);
    m_physics.detect();
    clock.mark(&P::contacts);

    m_tweens.advance(m_dt);
    clock.mark(&P::tweens);
    m_physics.detect();
    clock.mark(&P::contacts);

    run_animators(m_dt);
    clock.mark(&P::animators);
    m_physics.detect();
    clock.mark(&P::contacts);

    end_of_frame();
    clock.mark(&P::end_of_frame);
}

void World::start_pending() {
    // Only scripts that have not started are looked at; a start() may add more,
    // which start in this same pass, still in the order they were created.
    bool any = false;
    for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
        Script* s = m_unstarted[i];
        if (EngineAccess::started(*s) || !EngineAccess::awoken(*s) || !s->is_active_and_enabled())
            continue;
        EngineAccess::started(*s) = true;
        any = true;
        s->start();
    }
    if (any) std::erase_if(m_unstarted, [](Script* s) { return EngineAccess::started(*s); });
}

void World::run_updates() {
    const std::size_t count = m_script_list.size();
    for (std::size_t i = 0; i < count && i < m_script_list.size(); ++i) {
        Script* s = m_script_list[i];
        if (EngineAccess::started(*s) && s->is_active_and_enabled()) s->update();
    }
}

void World::run_animators(float dt) {
    const std::size_t count = m_animators.size();
    for (std::size_t i = 0; i < count && i < m_animators.size(); ++i) {
        Animator* a = m_animators[i];
        if (a->is_active_and_enabled()) a->advance(dt);
    }
}

bool World::ui_input_allowed() const {
    bool any = false;
    for (GameObject* o : m_order) {
        if (auto* es = o->get<EventSystem>()) {
            any = true;
            if (es->is_active_and_enabled()) return true;
        }
    }
    return !any;
}

void World::handle_input() {
    const PointerState& p = m_pointer;
    Vec2 screen{p.position.x, p.position.y};
    if (p.pressed) {
        m_pressed_object = 0;
        m_pressed_ui = 0;
        GameObject* ui = ui_input_allowed() ? ui_hit(screen) : nullptr;
        if (ui) {
            m_pressed_ui = ui->id();
        } else if (Collider* c = pick_at(screen)) {
            GameObject& obj = c->game_object();
            m_pressed_object = obj.id();
            each_script(obj, [](Script& s) { s.on_pointer_down(); });
        }
    } else if (p.held && m_pressed_object) {
        if (GameObject* obj = resolve(m_pressed_object))
            each_script(*obj, [](Script& s) { s.on_pointer_drag(); });
    }
    if (p.released) {
        if (GameObject* obj = m_pressed_object ? resolve(m_pressed_object) : nullptr) {
            each_script(*obj, [](Script& s) { s.on_pointer_up(); });
            Collider* under = pick_at(screen);
            if (auto* b = obj->get<SpriteButton>(); b && under && &under->game_object() == obj)
                b->tap();
        }
        if (GameObject* ui = m_pressed_ui ? resolve(m_pressed_ui) : nullptr) {
            if (ui_input_allowed() && ui_hit(screen) == ui)
                if (auto* b = ui->get<UIButton>()) b->click();
        }
        m_pressed_object = 0;
        m_pressed_ui = 0;
    }
}

Collider* World::pick_at(Vec2 screen) {
    Vec3 w = main_camera().screen_to_world({screen.x, screen.y, 0});
    return m_physics.pick({w.x, w.y});
}

const Collider* World::pressed_collider() const {
    GameObject* o = resolve(m_pressed_object);
    if (!o) return nullptr;
    if (auto* b = o->get<BoxCollider>()) return b;
    return o->get<PolygonCollider>();
}

void World::end_of_frame() {
    remove_destroyed();
    if (m_async_scene && m_async_frames-- <= 0) {
        m_pending_scene = std::move(m_async_scene);
        m_async_scene.reset();
    }
    if (m_pending_scene) {
        std::string name = std::move(*m_pending_scene);
        m_pending_scene.reset();
        if (!m_scenes || !m_scenes->has_scene(name)) {
            m_log.error("load_scene: no scene named \"" + name + "\"; staying in \"" +
                        m_scene_name + "\"");
        } else {
            replace_scene(name);
        }
    }
}

// --- UI ---------------------------------------------------------------------------------------

namespace {
const Canvas* canvas_of(const GameObject& obj, const GameObject*& canvas_object) {
    for (const GameObject* o = &obj; o; o = o->transform().parent()) {
        if (auto* c = o->get<Canvas>()) {
            canvas_object = o;
            return c;
        }
    }
    return nullptr;
}
}  // namespace

bool World::ui_rect_on_screen(const GameObject& obj, Vec2& centre, Vec2& size) const {
    auto* rect = obj.get<UIRect>();
    const GameObject* canvas_object = nullptr;
    const Canvas* canvas = rect ? canvas_of(obj, canvas_object) : nullptr;
    if (!canvas) return false;
    // The canvas's reference rectangle fills the camera's letterboxed picture.
    Vec2 s = screen_size();
    float aspect = canvas->reference_size.x / canvas->reference_size.y;
    float w = s.x, h = s.y;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    float scale = h / canvas->reference_size.y;
    Vec3 local = canvas_object->transform().inverse_transform_point(obj.transform().position());
    const Affine& m = obj.transform().local_to_world();
    const Affine& cm = canvas_object->transform().local_to_world();
    float sx = Vec3(m.m[0][0], m.m[1][0], m.m[2][0]).length() /
               std::max(1e-6f, Vec3(cm.m[0][0], cm.m[1][0], cm.m[2][0]).length());
    float sy = Vec3(m.m[0][1], m.m[1][1], m.m[2][1]).length() /
               std::max(1e-6f, Vec3(cm.m[0][1], cm.m[1][1], cm.m[2][1]).length());
    centre = {s.x / 2 + local.x * scale, s.y / 2 + local.y * scale};
    size = {rect->size.x * sx * scale, rect->size.y * sy * scale};
    return true;
}

GameObject* World::ui_hit(Vec2 screen) const {
    // Later elements draw over earlier ones, so the last hit in scene order wins;
    // a canvas of higher sorting order is above every element of a lower one.
    GameObject* best = nullptr;
    int best_order = 0;
    for (GameObject* o : m_order) {
        auto* rect = o->get<UIRect>();
        if (!rect || !o->active_in_hierarchy()) continue;
        auto* button = o->get<UIButton>();
        bool takes = (button && button->enabled()) || rect->blocks_pointer;
        if (!takes) continue;
        Vec2 c, sz;
        if (!ui_rect_on_screen(*o, c, sz)) continue;
        if (std::fabs(screen.x - c.x) > sz.x / 2 || std::fabs(screen.y - c.y) > sz.y / 2) continue;
        const GameObject* co = nullptr;
        int order = canvas_of(*o, co)->sorting_order;
        if (!best || order >= best_order) {
            best = o;
            best_order = order;
        }
    }
    return best;
}

// --- services
// --------------------------------------------------------------------------------------

Camera& World::main_camera() {
    Camera* first = nullptr;
    for (Camera* c : m_cameras) {
        if (!c->is_active_and_enabled()) continue;
        if (c->game_object().tag() == "MainCamera") return *c;
        if (!first) first = c;
    }
    if (first) return *first;
    if (!m_fallback_camera) {
        // A scene without a camera still sees the standard view.
        m_fallback_camera_object = std::make_unique<GameObject>(*this, 0, "Default Camera");
        m_fallback_camera = std::make_unique<Camera>();
        EngineAccess::set_owner(*m_fallback_camera, m_fallback_camera_object.get());
    }
    return *m_fallback_camera;
}

void World::set_cursor_visible(bool visible) {
    m_cursor_visible = visible;
    m_backend.set_cursor_visible(visible);
}

float World::random_value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
}

int World::random_range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(m_random);
}

float World::random_range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * random_value();
}

void World::open_url(std::string_view address) {
    auto scheme_end = address.find(':');
    std::string scheme =
        scheme_end == std::string_view::npos ? "" : std::string(address.substr(0, scheme_end));
    for (auto& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::string store_scheme = setting("store.scheme");
    bool allowed =
        scheme == "https" || scheme == "http" || (!store_scheme.empty() && scheme == store_scheme);
    bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
    });
    if (!allowed || !clean || address.size() <= scheme.size() + 1) {
        m_log.warning("open_url: refused \"" + std::string(address) +
                      "\" (only http and https addresses are opened)");
        return;
    }
    m_log.trace("url", address);
    m_backend.open_url(address);
}

void World::quit() {
    m_quit = true;
    m_store.flush();
}

void World::content_error(std::string_view operation, std::string_view name,
                          std::string_view problem) {
    auto key = std::make_pair(std::string(operation), std::string(name));
    if (!m_reported.insert(key).second) return;
    m_log.warning(std::string(operation) + " \"" + std::string(name) +
                  "\": " + std::string(problem) + " (skipped)");
}

// --- script services
// ---------------------------------------------------------------------------------

void World::schedule_call(Script& s, std::string_view method, double seconds) {
    m_scheduler.add_call(s.id(), std::string(method), seconds);
}

void World::cancel_call(Script& s, std::string_view method) {
    m_scheduler.cancel_calls(s.id(), method);
}

void World::start_routine(Script& s, Routine r, std::string_view name) {
    if (s.is_removed()) return;
    m_scheduler.start(s.id(), std::string(name), std::move(r));
}

void World::start_named_routine(Script& s, std::string_view name) {
    const RoutineFactory* f = s.script_class().routine(name);
    if (!f) {
        content_error("start_routine", name, "no such routine on " + s.script_class().name);
        return;
    }
    start_routine(s, (*f)(s), name);
}

void World::stop_routine(Script& s, std::string_view name) {
    m_scheduler.stop(s.id(), name);
}

void World::stop_all_routines(Script& s) {
    m_scheduler.stop_owner(s.id());
}

}  // namespace crumb
