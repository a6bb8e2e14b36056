// The decoration scene script (scene8): decorations from templates at random
// spots on the cake, the kinds in their order, and the creams' confirmation that
// makes every decoration a piece to eat.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "engine/content/scene_source.hpp"
#include "engine_fixture.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/register_scripts.hpp"
#include "game/scenes/serving/cake_top.hpp"
#include "game/scenes/serving/scene8/scene8.hpp"

using namespace crumb;

namespace {

// The size of every stand-in decoration's picture.
constexpr Vec2 kPictureSize{1.0f, 0.8f};

// Templates of the three prefixes for the first three numbers only, each tagged
// as the shipped ones are.
class DecorationTemplates : public SceneSource {
public:
    // The rig creates its objects by hand, so this source offers no scenes and only answers
    // requests for templates.
    bool has_scene(std::string_view) const override { return false; }
    void build_scene(World&, std::string_view) override {}
    // A name outside the nine known ones gives null, which is how the tests get a missing
    // template: "f1 (9)" is refused, "f1 (1)" becomes a new object under the given parent.
    GameObject* build_template(World& world, std::string_view name, GameObject* parent) override {
        // The transparent comparator lets contains() take the string_view as it is; with the
        // default one the lookup would not compile.
        static const std::set<std::string, std::less<>> kKnown = {"f1 (0)", "f1 (1)", "f1 (2)",
                                                                  "b1 (0)", "b1 (1)", "b1 (2)",
                                                                  "j1 (0)", "j1 (1)", "j1 (2)"};
        if (!kKnown.contains(name)) return nullptr;
        GameObject& copy = world.create_object(std::string(name), parent);
        // All three kinds carry the same tag, so one search by it finds fruits, bunting and creams
        // together.
        copy.set_tag("fruits_11");
        copy.add<SpriteRenderer>()->size = kPictureSize;
        return &copy;
    }
    std::string setting(std::string_view) const override { return {}; }
};

// One index means one kind across these two arrays and the rig's panels: 0 fruit, 1 bunting, 2
// cream. Reordering one of them alone would pair a button with the wrong panel.
const char* const kCategories[] = {"fruit_btn", "bunties_btn", "cream_btn"};
const char* const kConfirms[] = {"Ok_fruits", "Ok_bunties", "Ok_creams"};

struct DecorationRig {
    std::ostringstream out;
    StreamLog log{out};
    crumb::testing::MapStore store;
    HeadlessBackend backend;
    ScriptRegistry registry;
    DecorationTemplates templates;
    SimulatedAdNetworks ads;
    // Members are built in the order they are declared and destroyed in reverse, so the world has
    // to stay below everything it is constructed from.
    World world{log, store, backend, registry, &templates, ads};
    std::array<GameObject*, 3> panels{};
    scene8* controller = nullptr;

    explicit DecorationRig(bool with_cake = true) {
        register_game_scripts(registry);
        // This number is static and outlives a test; clearing it makes the 11 checked after next()
        // the work of that call.
        LoadingScene::SceneNumber = 0;
        // Tests count lines such as "particle: play CompleteParticle", so those checks depend on
        // these traces being on.
        log.enable_traces("sound,particle");
        for (const char* s : {"click", "click4", "particle", "particle2"})
            world.create_object(s).add<AudioSource>();
        for (const char* p : {"CompleteParticle", "Spiral_02.1.2 Fairydust2"})
            world.create_object(p).add<ParticleSystem>();
        if (with_cake) world.create_object("Cake_Delicious").transform().set_position({0.5f, 0, 0});
        // Panels first: every copy of the script is handed them.
        for (int k = 0; k < 3; ++k) {
            panels[k] = &world.create_object("panel " + std::to_string(k));
            panels[k]->transform().set_position({11, 0, 0});
            panels[k]->set_active(false);
        }
        GameObject& bar = world.create_object("grid_buttons");
        bar.transform().set_position({-4, 0, 0});
        for (int k = 0; k < 3; ++k) {
            GameObject& b = world.create_object(kCategories[k], &bar);
            b.transform().set_local_position({-2.4f, 2.2f - 2.2f * k, 0});
            // Only the fruit button starts awake. The bunting button's collider and animator must
            // be off here, or the check that a confirmation wakes them would prove nothing.
            b.add<BoxCollider>()->set_enabled(k == 0);
            b.add<Animator>()->set_enabled(k == 0);
            // Each button carries its own copy of the script. Three category buttons, three
            // confirm buttons and the controller make seven copies, the source of the seven
            // celebration loops that a later test counts on.
            add_copy(b);
        }
        GameObject& holder = world.create_object("ok buttons");
        holder.transform().set_position({4.3f, -3.9f, 0});
        for (int k = 0; k < 3; ++k) {
            GameObject& b = world.create_object(kConfirms[k], &holder);
            // With the holder at x 4.3, the buttons start at world x 3.3, 2.3 and 1.3. The tests
            // expect a choice to bring one to local x 2.3, which is world 6.6, and its
            // confirmation to send it to world x 8.
            b.transform().set_local_position({-1.0f - k, 1.5f * k, 0});
            b.add<BoxCollider>();
            add_copy(b);
        }
        world.create_object("basket").transform().set_position({3.3f, -3.7f, 0});
        world.create_object("next").transform().set_position({9, 0.8f, 0});
        controller = add_copy(world.create_object("Scene8 controller"));
        // The scripts get their first frame here, after every object exists and every copy has its
        // panels, so a test body begins with a started scene.
        frames(1);
    }
    scene8* add_copy(GameObject& o) {
        scene8* s = world.add_script<scene8>(o);
        // The pointers are copied at this moment; a panel created after the call would not reach
        // this copy.
        s->grids.assign(panels.begin(), panels.end());
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
    void seconds(double s) {
        // Time is measured on the world's own clock, and the small tolerance in the loop stops
        // rounding in the sum of sixtieths from adding a frame: 0.5 s is meant to be 30 steps.
        double until = world.time() + s;
        while (world.time() < until - 1e-6) world.step(1.0 / 60);
    }
    void tap(const char* name) {
        GameObject* o = world.find(name);
        // The point is read once, so press and release land on the same spot even if the object
        // moves in between. The named object must exist, as the result of find is not checked.
        Vec3 at = world.main_camera().world_to_screen(o->transform().position());
        world.set_pointer({at, true, true, false});
        frames(1);
        world.set_pointer({at, false, false, true});
        frames(1);
        // No frame runs after this; it only clears the release, so that the next frame doesn't see
        // it a second time.
        world.set_pointer({at, false, false, false});
    }
    // Opens the kind's panel from a fresh start of the scene, as its confirmations would.
    void open(int k) {
        // Bunting and creams start with their colliders off, so this lets a test open any kind
        // without confirming the ones before it.
        world.find(kCategories[k])->get<BoxCollider>()->set_enabled(true);
        tap(kCategories[k]);
        seconds(1.1);
    }
    std::string text() const { return out.str(); }
    // The whole log since the rig was built is searched, so a test interested in one action takes
    // the count before it and compares.
    int count(const std::string& needle) const {
        int n = 0;
        const std::string s = out.str();
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }
};

TEST(Scene8Templates, NamesArePrefixNumberAndABracket) {
    // The prefix already ends in the opening bracket; the number follows without padding and the
    // closing bracket completes it.
    EXPECT_EQ(scene8::template_name("f1 (", 3), "f1 (3)");
    EXPECT_EQ(scene8::template_name("j1 (", 12), "j1 (12)");
}

TEST(Scene8Choice, EachTapDropsOneCopyAtARandomSpotOnTheCakesTop) {
    DecorationRig t;
    t.open(0);
    const cake_top::Area top = cake_top::area();
    std::set<std::pair<float, float>> spots;
    for (int i = 0; i < 5; ++i) {
        t.controller->fruit_func(1);
        // The spot is drawn where the game draws it...
        const Vec3 spot = t.controller->position11;
        EXPECT_GE(spot.x, -1.44f);
        EXPECT_LE(spot.x, 1.24f);
        EXPECT_GE(spot.y, -2.94f);
        EXPECT_LE(spot.y, 1.25f);
        EXPECT_FLOAT_EQ(spot.z, 0);
        spots.insert({spot.x, spot.y});
    }
    // Five copies of one template share a name, so the tag is what collects them all.
    const std::vector<GameObject*> copies = t.world.find_with_tag("fruits_11");
    ASSERT_EQ(copies.size(), 5u);
    std::set<std::pair<float, float>> places;
    for (GameObject* copy : copies) {
        EXPECT_EQ(copy->name(), "f1 (1)");
        EXPECT_EQ(copy->transform().parent(), t.world.find("Cake_Delicious"));
        // ...and the copy lies on the cake's top, its whole picture inside, in the
        // cake's own space (the cake is not at the origin here).
        const Vec3 p = copy->transform().local_position();
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        // The picture is centred on its origin, so the origin must keep 0.5 from the left and
        // right edges and 0.4 from the top and bottom ones.
        EXPECT_GE(p.x - kPictureSize.x / 2, top.left - 1e-5f);
        EXPECT_LE(p.x + kPictureSize.x / 2, top.right + 1e-5f);
        EXPECT_GE(p.y - kPictureSize.y / 2, top.bottom - 1e-5f);
        EXPECT_LE(p.y + kPictureSize.y / 2, top.top + 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 0);
        places.insert({p.x, p.y});
    }
    // A set drops repeats, so a size of five means that no two draws were equal.
    EXPECT_EQ(spots.size(), 5u) << "five spots";
    EXPECT_EQ(places.size(), 5u) << "five places";
    t.seconds(0.5);
    EXPECT_FLOAT_EQ(t.world.find("Ok_fruits")->transform().local_position().x, 2.3f);
    EXPECT_EQ(t.count("info: innn"), 5);
    EXPECT_EQ(t.count("warning"), 0) << t.text();
}

// A button bound to a number with no template: the confirm button comes in and
// the celebration plays, but nothing is placed; the name is reported once.
TEST(Scene8Choice, TemplatesMissingForAnIndexPlaceNothing) {
    struct Case {
        int kind;
        void (scene8::*choose)(int);
        int n;
        const char* reported;
    };
    const Case cases[] = {{0, &scene8::fruit_func, 9, "\"f1 (9)\""},
                          {1, &scene8::bunties_func, -1, "\"b1 (-1)\""},
                          {2, &scene8::cream_func, 3, "\"j1 (3)\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        DecorationRig t;
        t.open(c.kind);
        // The loops have already played by now, hence a difference and not a total. About 1.15 s
        // have passed and the loops repeat every 5 s, so none of them adds a burst during the next
        // half second.
        const int bursts = t.count("particle: play CompleteParticle");
        (t.controller->*c.choose)(c.n);
        (t.controller->*c.choose)(c.n);
        t.seconds(0.5);
        EXPECT_TRUE(t.world.find_with_tag("fruits_11").empty());
        EXPECT_FLOAT_EQ(t.world.find(kConfirms[c.kind])->transform().local_position().x, 2.3f);
        EXPECT_EQ(t.count("particle: play CompleteParticle"), bursts + 2);
        EXPECT_EQ(t.count(std::string("warning: instantiate ") + c.reported), 1) << t.text();
    }
}

TEST(Scene8Confirm, FruitsAndBuntingWakeTheNextKindAndAddACelebrationLoop) {
    DecorationRig t;
    t.open(0);
    t.controller->fruit_func(0);
    t.seconds(0.5);
    t.tap("Ok_fruits");
    t.seconds(1.2);
    EXPECT_FLOAT_EQ(t.world.find("Ok_fruits")->transform().position().x, 8);
    EXPECT_FLOAT_EQ(t.panels[0]->transform().position().x, 8.23f);
    GameObject* bunting = t.world.find("bunties_btn");
    EXPECT_TRUE(bunting->get<BoxCollider>()->enabled());
    EXPECT_TRUE(bunting->get<Animator>()->enabled());
    // A plain tap is used in place of open(), which would switch the collider on itself and hide a
    // confirmation that failed to do so.
    t.tap("bunties_btn");
    EXPECT_FALSE(t.panels[0]->active_self());
    EXPECT_TRUE(t.panels[1]->active_self());
    // Seven loops from the start, one more from the confirmation: each burst
    // of the second stage now comes eight times every five seconds.
    const int before = t.count("particle: play Spiral_02.1.2 Fairydust2");
    // Ten seconds hold two whole periods wherever the loops stand, so eight loops give 16 bursts.
    t.seconds(10);
    EXPECT_EQ(t.count("particle: play Spiral_02.1.2 Fairydust2") - before, 16);
}

TEST(Scene8Confirm, EveryDecorationIsRetaggedAtTheCreamConfirmation) {
    DecorationRig t;
    t.open(0);
    t.controller->fruit_func(0);
    t.controller->fruit_func(2);
    t.open(1);
    t.controller->bunties_func(1);
    GameObject* cake = t.world.find("Cake_Delicious");
    t.open(2);
    t.controller->cream_func(0);
    t.controller->cream_func(2);
    // One at the top of the scene (not dropped by a choice): it joins the cake too.
    GameObject& stray = *t.world.instantiate("f1 (1)", nullptr);
    // Unless the stray starts outside the cake, the parent check below could not show that the
    // confirmation moved it.
    ASSERT_EQ(stray.transform().parent(), nullptr);
    t.seconds(0.5);
    t.tap("Ok_creams");
    EXPECT_TRUE(t.world.find_with_tag("fruits_11").empty());
    const std::vector<GameObject*> pieces = t.world.find_with_tag("eat");
    // Two fruits, one bunting, two creams and the stray make six. Tags and parents are checked
    // right after the tap, while the depth is checked only after a further 1.3 s.
    EXPECT_EQ(pieces.size(), 6u);
    for (GameObject* piece : pieces) EXPECT_EQ(piece->transform().parent(), cake);
    t.seconds(1.3);
    for (GameObject* piece : pieces)
        EXPECT_FLOAT_EQ(piece->transform().local_position().z, -3.72f) << piece->name();
    EXPECT_FLOAT_EQ(t.world.find("next")->transform().position().x, 3.92f);
    EXPECT_FLOAT_EQ(t.world.find("basket")->transform().position().x, 8);
    EXPECT_FLOAT_EQ(t.panels[2]->transform().position().x, 8.23f);

    // A decoration added after the confirmation stays a decoration.
    t.controller->cream_func(1);
    EXPECT_EQ(t.world.find_with_tag("fruits_11").size(), 1u);
    EXPECT_EQ(t.world.find_with_tag("eat").size(), 6u);
    EXPECT_EQ(t.count("warning"), 0) << t.text();

    t.controller->next();
    EXPECT_EQ(LoadingScene::SceneNumber, 11);
}

TEST(Scene8Choice, WithoutACakeTheCopyStaysInTheSceneAndItIsReportedOnce) {
    DecorationRig t(false);
    t.open(0);
    t.controller->fruit_func(0);
    t.controller->fruit_func(1);
    const std::vector<GameObject*> copies = t.world.find_with_tag("fruits_11");
    ASSERT_EQ(copies.size(), 2u);
    for (GameObject* copy : copies) EXPECT_EQ(copy->transform().parent(), nullptr);
    // Two different templates are asked for, yet one warning is expected, since the report
    // concerns the missing parent and not the copy.
    EXPECT_EQ(t.count("warning: change_Parent \"Cake_Delicious\""), 1) << t.text();
}

}  // namespace
