#pragma once
// The engine's world: the open scene and the objects kept across scene loads, with
// the frame loop that drives them. Implements the game's Context.
//
// Frame order (one call of step):
//   1. the clock advances; the ad networks' answers that are due arrive (in the
//      order they happened); scripts not yet started start (scene order)
//   2. input: back key, pointer press / drag / release handlers, UI clicks
//   3. update of every enabled script on an active object
//   4. due delayed calls and timed sequences (in scheduling order)
//   5. tweens
//   6. animators and their events
//   7. end of frame: removals, then a requested scene replacement
// Trigger contacts are found after each of the steps 2 to 6 that can move things.

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backend.hpp"
#include "engine/feedback/idle_hint.hpp"
#include "engine/feedback/tap_answer.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/schedule/scheduler.hpp"
#include "engine/tween/tween_runner.hpp"
#include "platform/ads.hpp"
#include "platform/components.hpp"
#include "platform/context.hpp"
#include "platform/script.hpp"

namespace crumb {

class SceneSource;

// Seconds spent in each phase of the frame, summed over frames, when profiling.
struct FrameProfile {
    double starts = 0, input = 0, updates = 0, timers = 0, tweens = 0, animators = 0, contacts = 0,
           end_of_frame = 0;
};

struct WorldConfig {
    unsigned seed = 1;
    // The template of the parental gate that holds outbound addresses until a
    // grown-up lets them out; empty: addresses open at once.
    std::string parental_gate;
    // The player's language, a short code such as "en" or "ar".
    std::string language = "en";
    // The save folder, where albums of kept pictures go; empty: none are kept.
    std::string save_folder;
};

class World final : public Context {
public:
    // The ad networks are lent to the world for its lifetime and attached to it.
    World(StreamLog& log, KeyValueStore& store, Backend& backend, const ScriptRegistry& scripts,
          SceneSource* scenes, AdService& ads, WorldConfig config = {});
    ~World() override;

    // --- driving ---------------------------------------------------------------
    // Opens a scene now (before the first frame). False, with an error line, when
    // the scene has no file; a refused file makes fatal_error() non-empty.
    bool open_scene(std::string_view name);
    void step(double dt);
    void set_pointer(const PointerState& p) {
        m_pointer = p;
        m_resting_pointer = resting(p);
    }
    // What lies over the scene and takes the pointer before it, in this order: the
    // parental gate (only its own buttons take presses), then a full-screen ad where
    // a player's presses meet one (the window and the mash; a scenario's lines go on
    // under it, as headless ads end by themselves). While one is up the scene sees
    // the pointer resting.
    enum class InputOverlay { None, ParentalGate, FullscreenAd };
    InputOverlay input_overlay() const;
    void set_ads_cover_pointer(bool on) { m_ads_cover_pointer = on; }
    void set_back_key(bool held) {
        m_back_key = held;
        if (!held) m_gate.took_back_key = false;
    }
    bool quit_requested() const { return m_quit; }
    const std::string& fatal_error() const { return m_fatal; }
    unsigned long long frame_count() const { return m_frame; }
    // The open scene has had no frame yet: its scripts have not started, so it
    // still looks as its content lays it out (another fruit's pictures, say). A
    // window keeps the previous picture on screen rather than draw it.
    bool scene_unstarted() const { return m_scene_unstarted; }
    // Sums phase times into the profile while set (null: no timing).
    void set_profile(FrameProfile* profile) { m_profile = profile; }

    // --- queries for tools, tests and the runner -----------------------------------
    // Entries of the tables that resolve ids: one per live object and script, so
    // it comes back to the same count whenever the same scene is open again.
    std::size_t id_entries() const { return m_by_id.size() + m_script_by_id.size(); }
    const std::vector<GameObject*>& objects() const { return m_order; }
    GameObject* find_any(std::string_view name) const;  // active or not
    const ScriptRegistry& scripts() const override { return m_scripts; }
    Physics& physics() { return m_physics; }
    TweenRunner& tween_runner() { return m_tweens; }
    Scheduler& scheduler() { return m_scheduler; }
    StreamLog& stream_log() { return m_log; }
    Backend& backend() { return m_backend; }
    AdService& ad_networks() { return m_ads; }
    void trace(std::string_view category, std::string_view text) { m_log.trace(category, text); }
    const Collider* pressed_collider() const;
    // The parental gate showing over the scene, or null.
    GameObject* parental_gate() const;
    // A looping sound or particle stream playing now. An ambient one is meant to play
    // until its scene ends; any other is a script's to stop.
    struct PlayingLoop {
        const GameObject* object;
        std::string_view kind;  // "sound" or "particle"
        bool ambient;
    };
    std::vector<PlayingLoop> playing_loops() const;
    static std::vector<PlayingLoop> playing_loops(const std::vector<GameObject*>& among);

    // --- building (content loader) ---------------------------------------------------
    // While building, new scripts are not woken; end_build wakes them in scene order.
    void begin_build() { ++m_building; }
    void end_build();
    void attach_script(GameObject& obj, std::unique_ptr<Script> script);

    // --- notifications from objects and components ----------------------------------
    void on_transform_changed(GameObject& obj);
    void on_active_changed(GameObject& obj);
    void on_enabled_changed(Component& c);
    void on_component_attached(Component& c);
    void on_tag_changed(GameObject& obj, const std::string& old_tag);
    // Some object's parent or children changed: what paths name may differ now.
    void on_hierarchy_changed() { ++m_hierarchy_version; }
    unsigned long hierarchy_version() const { return m_hierarchy_version; }
    // Moves whenever an object comes or goes, takes or loses a component, or
    // changes its tag: a tool that sorts objects by these keeps its lists till then.
    unsigned long roster_version() const { return m_roster_version; }

    // --- Context -------------------------------------------------------------------
    GameObject* find(std::string_view name) const override;
    std::vector<GameObject*> find_with_tag(std::string_view tag) const override;
    Script* find_script(const ScriptClass& cls) const override;
    Component* find_component(ComponentKind kind) const override;
    const std::string& scene_name() const override { return m_scene_name; }
    void load_scene(std::string_view name) override;
    void load_scene_async(std::string_view name) override;
    void prepare_scene(std::string_view name) override;
    // The scene asked for by prepare_scene since the last call, once, when its
    // content is at hand (until then it stays asked for).
    std::optional<std::string> take_scene_to_prepare();
    // Where the world's scenes come from (null: none), for a scratch world of its own.
    SceneSource* scene_source() const { return m_scenes; }
    GameObject& create_object(std::string name, GameObject* parent = nullptr) override;
    GameObject* instantiate(std::string_view template_name, GameObject* parent) override;
    void destroy(GameObject& obj) override;
    void destroy(Component& component) override;
    void dont_destroy_on_load(GameObject& obj) override;
    Script* add_script(GameObject& obj, const ScriptClass& cls) override;
    void send_message(GameObject& obj, std::string_view method,
                      std::optional<int> arg = std::nullopt) override;
    float delta_time() const override { return m_dt; }
    double time() const override { return m_time; }
    // While the parental gate shows, the scene sees the pointer but no presses,
    // and no back key (until it is let go, when the key went to the gate).
    const PointerState& pointer() const override;
    bool back_key_held() const override;
    void set_cursor_visible(bool visible) override;
    bool cursor_visible() const override { return m_cursor_visible; }
    Camera& main_camera() override;
    Vec2 screen_size() const override { return m_backend.screen_size(); }
    float random_value() override;
    int random_range(int min, int max) override;
    float random_range(float min, float max) override;
    Log& log() override { return m_log; }
    Tweens& tweens() override { return m_tweens; }
    KeyValueStore& store() override { return m_store; }
    AdNetworks& ads() override { return m_ads; }
    std::string setting(std::string_view key) const override;
    const std::string& language() const override { return m_language; }
    void open_url(std::string_view address) override;
    void answer_parental_gate(GateAnswer answer) override;
    void quit() override;
    bool keep_picture(std::string_view album, int newest, const GameObject& subject) override;
    std::vector<const Sprite*> kept_pictures(std::string_view album) override;
    void content_error(std::string_view operation, std::string_view name,
                       std::string_view problem) override;

    // Script services (Script's own methods forward here).
    void schedule_call(Script& s, std::string_view method, double seconds);
    void cancel_call(Script& s, std::string_view method);
    void start_routine(Script& s, Routine r, std::string_view name);
    void start_named_routine(Script& s, std::string_view name);
    void stop_routine(Script& s, std::string_view name);
    void stop_all_routines(Script& s);
    Script* resolve_script(ComponentId id) const;

    // Hit testing the runner also uses: UI first (topmost canvas element under
    // the point, only within `within` when given), then world colliders.
    GameObject* ui_hit(Vec2 screen, const GameObject* within = nullptr) const;
    // Whether a screen point is on the main camera's picture, not on the bars a
    // screen of another shape leaves beside it. Presses there reach nothing.
    bool on_picture(Vec2 screen);
    bool ui_rect_on_screen(const GameObject& obj, Vec2& centre, Vec2& size) const;

    static constexpr std::string_view kWorldName = "World";

    using Context::add_script;
    using Context::find_script;
    GameObject* resolve(ObjectId id) const;

private:
    // What the tweens see of the world.
    class TweenBridge : public TweenHost {
    public:
        explicit TweenBridge(World& w) : m_world(w) {}
        GameObject* resolve(ObjectId id) const override { return m_world.resolve(id); }
        void send_message(GameObject& target, std::string_view method) override {
            m_world.send_message(target, method, std::nullopt);
        }
        float random_between(float min, float max) override {
            return m_world.random_range(min, max);
        }
        bool tracing_tweens() const override { return m_world.m_log.tracing("tween"); }
        void trace_tween(std::string_view text) override { m_world.trace("tween", text); }

    private:
        World& m_world;
    };

    void register_object(GameObject& obj);
    void wake(Script& s);
    void wake_subtree(GameObject& obj);
    void start_pending();
    void play_on_awake();
    void handle_input();
    // Contacts along the way a dragged object jumped this frame (world_drag_sweep.cpp).
    void sweep_dragged(GameObject& obj, Vec3 from);
    float sweep_spacing(GameObject& obj);
    void run_updates();
    void run_animators(float dt);
    void end_of_frame();
    void remove_destroyed();
    void remove_objects(std::vector<GameObject*> doomed);
    void forget_component(Component& c);
    Collider* pick_at(Vec2 screen);
    bool ui_input_allowed() const;
    void hold_for_parental_gate(std::string_view address);
    bool parental_gate_input();  // true: the gate took this frame's input
    void parental_gate_gone();
    void replace_scene(const std::string& name);
    void collect_destroy(GameObject& obj, std::vector<GameObject*>& out);
    void each_collider(GameObject& obj, bool subtree, const std::function<void(Collider&)>& f);
    bool script_alive(ComponentId id) const;
    template <class Fn>
    void each_script(GameObject& obj, Fn&& fn);

    StreamLog& m_log;
    KeyValueStore& m_store;
    Backend& m_backend;
    const ScriptRegistry& m_scripts;
    SceneSource* m_scenes;

    // Before the objects, so that scripts going with the world can still let go of their ads.
    AdService& m_ads;
    // Detaches the world from the networks once the objects have gone.
    struct AdAttachment {
        AdService& ads;
        ~AdAttachment() { ads.attach({}); }
    } m_ads_attached{m_ads};
    std::vector<std::unique_ptr<GameObject>> m_owned;
    std::vector<GameObject*> m_order;  // scene order
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> m_by_name;
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> m_by_tag;
    // Live objects and scripts by id. Ids are never reused, so a table indexed by
    // id would grow with every scene opened; these hold only what is alive.
    std::unordered_map<ObjectId, GameObject*> m_by_id;
    std::unordered_map<ComponentId, Script*> m_script_by_id;
    std::vector<Script*> m_script_list;  // creation order
    std::vector<Script*> m_updating;     // creation order, less those without an update
    std::vector<Script*> m_unstarted;    // creation order, not yet started
    std::vector<Animator*> m_animators;
    std::vector<GameObject*> m_destroy_queue;
    std::vector<Component*> m_component_destroy_queue;
    std::vector<Script*> m_unwoken;
    std::vector<Component*> m_autoplay;  // sounds and effects not yet past their first frame

    Physics m_physics;
    TweenBridge m_tween_bridge{*this};
    TweenRunner m_tweens;
    Scheduler m_scheduler;
    std::mt19937 m_random;
    std::vector<Camera*> m_cameras;
    std::unique_ptr<GameObject> m_fallback_camera_object;
    std::unique_ptr<Camera> m_fallback_camera;
    std::set<std::pair<std::string, std::string>> m_reported;

    std::string m_scene_name;
    std::optional<std::string> m_pending_scene;
    std::optional<std::string> m_async_scene;
    std::optional<std::string> m_scene_to_prepare;
    int m_async_frames = 0;
    std::string m_fatal;
    double m_time = 0;
    float m_dt = 0;
    unsigned long long m_frame = 0;
    ObjectId m_next_object = 1;
    ComponentId m_next_component = 1;
    int m_building = 0;
    unsigned long m_hierarchy_version = 0;
    unsigned long m_roster_version = 0;
    FrameProfile* m_profile = nullptr;

    PointerState m_pointer;
    PointerState m_resting_pointer;  // what the scene sees of it under an overlay
    bool m_ads_cover_pointer = false;
    bool m_back_key = false;
    bool m_cursor_visible = true;
    bool m_quit = false;
    bool m_scene_unstarted = false;
    // The warning about a `store.scheme` outside the allowed list is given once.
    bool m_store_scheme_refused = false;
    ObjectId m_pressed_object = 0;
    ObjectId m_pressed_ui = 0;

    // The parental gate (world_gate.cpp): its template (empty: off), the copy
    // showing (0: none) and the address it holds.
    struct GateState {
        std::string template_name;
        ObjectId shown = 0;
        std::string address;
        bool took_back_key = false;
    };
    GateState m_gate;
    std::string m_language;

    std::string m_save_folder;
    std::map<std::string, std::unique_ptr<Sprite>> m_kept_sprites;  // by path

    // The answers to a child's touches around the scene's own (engine/feedback/).
    IdleHint m_idle_hint;
    TapAnswer m_tap_answer;
};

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

}  // namespace crumb
