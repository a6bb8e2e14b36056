#pragma once
// The selection screen: the child picks the fruit; three seconds after the first
// choice the first cooking scene opens.

#include "platform/script.hpp"

class Selection_main : public crumb::ScriptOf<Selection_main> {
public:
    static constexpr const char* kClassName = "Selection_main";
    static void describe(crumb::ScriptTable<Selection_main>& t);

    void start() override;
    void buttonClick(int n);
    void Load();
    crumb::Routine particleComplete();
};

// A minimal scene script: resets its counter, swings the hint hand and offers the
// way to the juice scene.
class Scene2 : public crumb::ScriptOf<Scene2> {
public:
    static constexpr const char* kClassName = "Scene2";
    static void describe(crumb::ScriptTable<Scene2>& t);

    void start() override;
    void next();
};
