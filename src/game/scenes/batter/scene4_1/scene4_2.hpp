#pragma once
// A dough sheet scene without handlers: it celebrates when it opens and leads on
// to the shapes with "next". No scene of the game's order uses it; content may.

#include <string_view>

#include "game/toolkit/cooking_scene.hpp"
#include "platform/routine.hpp"

class scene4_2 : public CookingScene<scene4_2> {
public:
    static constexpr const char* kClassName = "scene4_2";
    static constexpr auto kBurst = completion::Burst::Standard;
    static constexpr std::string_view kLeadsTo = "Scene5";
    static void describe(crumb::ScriptTable<scene4_2>& t);

    void start() override;
    crumb::Routine particleComplete();
    void before_leaving();
};
