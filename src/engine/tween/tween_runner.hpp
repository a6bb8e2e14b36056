#pragma once
// The tweening facility: runs every tween of the world once per frame.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/game_object.hpp"
#include "platform/tween.hpp"

namespace crumb {

// What the tweens need from the world around them.
class TweenHost {
public:
    virtual ~TweenHost() = default;
    virtual GameObject* resolve(ObjectId id) const = 0;  // null once destroyed
    virtual void send_message(GameObject& target, std::string_view method) = 0;
    virtual float random_between(float min, float max) = 0;
    // Trace lines are made only while someone reads them.
    virtual bool tracing_tweens() const = 0;
    virtual void trace_tween(std::string_view text) = 0;
};

class TweenRunner : public Tweens {
public:
    explicit TweenRunner(TweenHost& host);
    ~TweenRunner() override;

    void move_to(GameObject& target, TweenArgs args) override;
    void scale_to(GameObject& target, TweenArgs args) override;
    void rotate_to(GameObject& target, TweenArgs args) override;
    void rotate_by(GameObject& target, TweenArgs args) override;
    void fade_to(GameObject& target, TweenArgs args) override;
    void shake_rotation(GameObject& target, TweenArgs args) override;
    void pause(GameObject& target) override;
    void resume(GameObject& target) override;
    void stop_moves(GameObject& target) override;
    int count(const GameObject& target) const override;

    // One frame: delays, runs, completions, in the order the tweens were requested.
    void advance(float dt);
    void remove_object(ObjectId id);
    void clear();
    std::size_t size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace crumb
