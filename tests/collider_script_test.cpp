// The frame of the multi-purpose trigger ColliderScript: every entry writes
// "OnTriggerEnter", whether or not one of its cases is for this trigger.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "game/scenes/triggers/collider_script.hpp"
#include "game/flow/game_manager.hpp"

using namespace crumb;

namespace {

struct TriggerRig : crumb::testing::EngineFixture {
    explicit TriggerRig(const char* trigger_name) {
        GameManager::reset_for_new_run();
        registry.add<ColliderScript>();
        trigger = &world.create_object(trigger_name);
        trigger->add<BoxCollider>()->is_trigger = true;
        world.add_script<ColliderScript>(*trigger);
        thing = &world.create_object("thing");
        thing->add<BoxCollider>();
        thing->transform().set_position({5, 0, 0});
        frames(1);
    }
    void enter_and_leave() {
        thing->transform().set_position({0, 0, 0});
        frames(1);
        thing->transform().set_position({5, 0, 0});
        frames(1);
    }
    GameObject* trigger = nullptr;
    GameObject* thing = nullptr;
};

TEST(ColliderScriptFrame, EveryEntryWritesOnTriggerEnterEvenWhenNoCaseApplies) {
    // Triggers no case is for, one whose case needs a tag, and names that differ
    // from an oven trigger's only in case.
    for (const char* name : {"somewhere", "GameObjectcandle1", "Collidebake", "collidebake2"}) {
        TriggerRig rig(name);
        rig.enter_and_leave();
        rig.enter_and_leave();
        EXPECT_EQ(rig.count("info: OnTriggerEnter\n"), 2) << name;
        EXPECT_EQ(rig.count("OnTriggerEnter1"), 0) << name;
        EXPECT_EQ(GameManager::Instance().beltctr, 0) << name;
    }
}

}  // namespace
