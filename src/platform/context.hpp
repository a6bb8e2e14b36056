#pragma once
// The one object through which scripts reach the engine: the open scene, time,
// input, the camera, randomness, sound-free services and the device.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/store.hpp"
#include "platform/tween.hpp"

namespace crumb {

class Camera;
class Script;
class ScriptRegistry;
struct ScriptClass;

// What the parental gate made of the address it holds: only a pass lets it out.
enum class GateAnswer { Passed, Failed, Closed };

class Context {
public:
    virtual ~Context() = default;

    // --- the scene -------------------------------------------------------------
    // The first active object with exactly this name, or null.
    virtual GameObject* find(std::string_view name) const = 0;
    virtual std::vector<GameObject*> find_with_tag(std::string_view tag) const = 0;
    // The first enabled script of the class on an active object, or null.
    virtual Script* find_script(const ScriptClass& cls) const = 0;
    template <class T>
    T* find_script() const {
        return static_cast<T*>(find_script(T::klass()));
    }
    // The first enabled built-in component of that kind on an active object, or null.
    virtual Component* find_component(ComponentKind kind) const = 0;
    virtual const std::string& scene_name() const = 0;
    // The script classes the game registered, with the rows its scenes added.
    virtual const ScriptRegistry& scripts() const = 0;
    // Replaces the current scene after the current frame.
    virtual void load_scene(std::string_view name) = 0;
    // The same, when loading in the background finishes (one frame later).
    virtual void load_scene_async(std::string_view name) = 0;
    // The scene likely to open next (a loading screen knows it): a window may make
    // its pictures ahead, a few a frame, so opening it costs no long frame. Nothing
    // of the game changes either way.
    virtual void prepare_scene(std::string_view name) { (void)name; }

    virtual GameObject& create_object(std::string name, GameObject* parent = nullptr) = 0;
    // A copy of a template from the resource store, or null (logged) when it has none.
    virtual GameObject* instantiate(std::string_view template_name,
                                    GameObject* parent = nullptr) = 0;
    // Removal takes effect at the end of the frame, children with their parent.
    virtual void destroy(GameObject& obj) = 0;
    virtual void destroy(Component& component) = 0;
    virtual void dont_destroy_on_load(GameObject& obj) = 0;
    // Adds a script at run time; it wakes at once and starts before its first update.
    virtual Script* add_script(GameObject& obj, const ScriptClass& cls) = 0;
    template <class T>
    T* add_script(GameObject& obj) {
        return static_cast<T*>(add_script(obj, T::klass()));
    }

    // Object and component named calls, as content bindings make them.
    // Calls the method on every enabled script of the object that has it.
    virtual void send_message(GameObject& obj, std::string_view method,
                              std::optional<int> arg = std::nullopt) = 0;

    // --- time, input, camera, randomness ---------------------------------------
    virtual float delta_time() const = 0;
    virtual double time() const = 0;
    virtual const PointerState& pointer() const = 0;
    virtual bool back_key_held() const = 0;
    virtual void set_cursor_visible(bool visible) = 0;
    virtual bool cursor_visible() const = 0;
    virtual Camera& main_camera() = 0;
    virtual Vec2 screen_size() const = 0;
    virtual float random_value() = 0;                      // 0..1 inclusive
    virtual int random_range(int min, int max) = 0;        // min..max-1
    virtual float random_range(float min, float max) = 0;  // min..max inclusive

    // --- services ----------------------------------------------------------------
    virtual Log& log() = 0;
    virtual Tweens& tweens() = 0;
    virtual KeyValueStore& store() = 0;
    // The ad networks (Admob, FB, Vidnet) and whether the internet is reachable.
    virtual AdNetworks& ads() = 0;
    // A value of the content's settings file, or "" when it has none.
    virtual std::string setting(std::string_view key) const = 0;
    // The player's language as a short code ("en", "ar", "zh").
    virtual const std::string& language() const = 0;
    // Opens a checked address; while the parental gate is on, the address is held
    // and the gate shows over the scene instead (docs/parental-gate.md).
    virtual void open_url(std::string_view address) = 0;
    // The gate's verdict on the address it holds; the gate closes either way.
    virtual void answer_parental_gate(GateAnswer answer) = 0;
    virtual void quit() = 0;
    // Keeps a picture of `subject` as it stands at this moment, with what hangs
    // from it, alone over the scene's background colour (no other object, no
    // particles, no screen canvas, no ad), as a PNG in the save folder's album
    // `album` (the newest `newest` kept); false when no frame is drawn or the picture
    // cannot be written. A failure is one warning line, never a lost game or unlock.
    virtual bool keep_picture(std::string_view album, int newest, const GameObject& subject) = 0;
    // The album's pictures, oldest first, as pictures to show (a file that is not
    // a PNG is left out). Each stays valid while the world lasts.
    virtual std::vector<const Sprite*> kept_pictures(std::string_view album) = 0;

    // A content error: one warning line a scene for each (operation, name) pair,
    // e.g. content_error("play_sound", "click5", "no active object").
    virtual void content_error(std::string_view operation, std::string_view name,
                               std::string_view problem) = 0;
};

}  // namespace crumb
