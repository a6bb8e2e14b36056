// Scene and template files built into a real world.
#include <gtest/gtest.h>

#include "content_test_support.hpp"
#include "engine/content/content_error.hpp"

namespace {

using namespace crumb;
using crumb::testing_support::TempContent;
using crumb::testing_support::TestWorld;
namespace fs = std::filesystem;

// Every kind of field the content can set, and two methods for bindings and events.
class Kitchen : public ScriptOf<Kitchen> {
public:
    // The text that scene and template files give as "class" to ask for this script.
    static constexpr const char* kClassName = "Kitchen";
    // The table ties the names used in files to members, and the type of each member decides which
    // values a file may give it. A field name that is not entered here is refused, as the "bowls"
    // case below shows.
    static void describe(ScriptTable<Kitchen>& t) {
        t.field("bowl", &Kitchen::bowl);
        t.field("spoons", &Kitchen::spoons);
        t.field("bar", &Kitchen::bar);
        t.field("icon", &Kitchen::icon);
        t.field("frames", &Kitchen::frames);
        t.field("tint", &Kitchen::tint);
        t.field("palette", &Kitchen::palette);
        t.field("title", &Kitchen::title);
        t.field("words", &Kitchen::words);
        t.field("speed", &Kitchen::speed);
        t.field("steps", &Kitchen::steps);
        t.field("count", &Kitchen::count);
        t.field("counts", &Kitchen::counts);
        t.field("ready", &Kitchen::ready);
        t.field("spot", &Kitchen::spot);
        t.field("ding", &Kitchen::ding);
        // One method without a number and one with, so that bindings and events can be tested both
        // ways: an "arg" for cook is refused, and so is a stir without one.
        t.method("cook", &Kitchen::cook);
        t.method("stir", &Kitchen::stir);
    }
    // Counts over all Kitchens, so a test can tell how many woke without finding them, and that
    // none did when a file is only being checked.
    void awake() override { ++woken; }
    // Calls are kept as text in the order they came, so one comparison checks the methods, their
    // numbers and their order.
    void cook() { calls.push_back("cook"); }
    void stir(int n) { calls.push_back("stir " + std::to_string(n)); }

    // Fields start out null, zero or empty, so a different value found after loading must have
    // come from the file.
    GameObject* bowl = nullptr;
    std::vector<GameObject*> spoons;
    UIImage* bar = nullptr;
    const Sprite* icon = nullptr;
    std::vector<const Sprite*> frames;
    Color tint;
    std::vector<Color> palette;
    std::string title;
    std::vector<std::string> words;
    float speed = 0;
    std::vector<float> steps;
    int count = 0;
    std::vector<int> counts;
    bool ready = false;
    Vec3 spot;
    const AudioClip* ding = nullptr;
    std::vector<std::string> calls;
    // Shared by all Kitchens and carried from test to test within a process, so a test that reads
    // it sets it to 0 first.
    static inline int woken = 0;
};

// One registry for the whole process, made on first use. The worlds and check_all look up script
// classes here by name, and Kitchen is the one class it knows, which is why "Kitchn" is refused
// below.
const ScriptRegistry& registry() {
    static const ScriptRegistry r = [] {
        ScriptRegistry s;
        s.add<Kitchen>();
        return s;
    }();
    return r;
}

// The content that must load without complaint. Tests of refused files write their own into a
// TempContent folder, so this one can be expected to pass check_all.
fs::path good_root() {
    return fs::path(CRUMB_TEST_DATA) / "content/good";
}

// Compares to within float rounding and checks all three parts even when one differs, so a failure
// shows the whole vector.
void expect_vec(Vec3 v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

// Opens the good Kitchen scene anew for each test, so a test may click, step or change objects
// without the next one noticing.
struct Kitchen_ : ::testing::Test {
    void SetUp() override {
        // Has to come before open_scene, since scripts wake while the scene is being opened.
        Kitchen::woken = 0;
        // A failed ASSERT in SetUp keeps the test body from running. An ASSERT could not stand in
        // a constructor, because it returns from the function it is in.
        ASSERT_TRUE(t.world.open_scene("Kitchen")) << t.world.fatal_error();
    }
    // Finds objects that are switched off as well: the tests fetch Right through it, which the
    // file makes inactive.
    GameObject& obj(std::string_view name) {
        GameObject* o = t.world.find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Declared before the world, which is given its address. Members are destroyed in reverse
    // order, so the world goes first and the store outlives it.
    ContentStore content{good_root()};
    TestWorld t{registry(), &content};
};

TEST_F(Kitchen_, BuildsTheObjectTreeInFileOrderWithTransformsTagsAndActiveFlags) {
    std::vector<std::string> names;
    // The list runs parent first, then its children, then the next object: Left is followed by its
    // Spoon, and Right by its own. Lookups by bare name depend on this order.
    for (GameObject* o : t.world.objects()) names.push_back(o->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Cook", "Left", "Spoon", "Right", "Spoon", "Bowl", "Lid",
                                        "Canvas", "Bar", "Go", "Main Camera", "Sparkles"}));
    GameObject& cook = obj("Cook");
    EXPECT_EQ(cook.tag(), "Player");
    expect_vec(cook.transform().local_position(), 1, 2, 0);
    expect_vec(cook.transform().local_euler_angles(), 0, 0, 30);
    expect_vec(cook.transform().local_scale(), 2, 3, 1);
    GameObject& bowl = obj("Bowl");
    expect_vec(bowl.transform().local_position(), 0, -1, 5);
    expect_vec(bowl.transform().local_euler_angles(), 10, 20, 30);
    EXPECT_EQ(bowl.tag(), "Untagged");

    GameObject& lid = obj("Lid");
    EXPECT_EQ(lid.transform().parent(), &bowl);
    // Must hold before children()[0] could be trusted anywhere; the Lid above is the Bowl's one
    // child.
    ASSERT_EQ(bowl.transform().children().size(), 1u);
    GameObject& right = obj("Right");
    EXPECT_FALSE(right.active_self());
    // The Spoon is off because its parent is. An object counts as active in the hierarchy only
    // when everything above it is active too.
    EXPECT_FALSE(right.transform().children()[0]->active_in_hierarchy());
    EXPECT_EQ(t.world.find_with_tag("MainCamera").size(), 1u);
    // Scripts wake once the whole scene is built, and not on inactive objects.
    EXPECT_EQ(Kitchen::woken, 3);
}

TEST_F(Kitchen_, BuiltInComponentsTakeTheirSettings) {
    GameObject& bowl = obj("Bowl");
    auto* r = bowl.get<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->name, "bowl");
    // Colours are compared exactly, which works here because 1, 0.5 and 0.25 have exact float
    // values.
    EXPECT_EQ(r->color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(r->sorting_order, 4);
    EXPECT_EQ(r->mask_interaction, MaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(r->flip_x);
    // A box collider without a size covers the sprite, even one listed before it.
    auto* box = bowl.get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->is_trigger);
    // The bowl picture is 200 by 80 pixels, and 100 pixels make one unit, which gives 2.0 by 0.8.
    EXPECT_FLOAT_EQ(box->size.x, 2.0f);
    EXPECT_FLOAT_EQ(box->size.y, 0.8f);
    auto* lid_box = obj("Lid").get<BoxCollider>();
    EXPECT_FLOAT_EQ(lid_box->size.x, 3);  // the renderer's own size wins over the picture's
    EXPECT_FLOAT_EQ(lid_box->size.y, 1);
    auto* poly = bowl.get<PolygonCollider>();
    ASSERT_EQ(poly->points.size(), 3u);
    EXPECT_FLOAT_EQ(poly->points[2].y, 1);
    EXPECT_FLOAT_EQ(poly->offset.x, 0.5f);
    // Built-in components can be switched off from the file. The outline is still loaded in full,
    // so it is ready when enabled later.
    EXPECT_FALSE(poly->enabled());

    std::vector<AudioSource*> sources;
    // An object may carry several audio sources, so they are gathered from the component list in
    // its order. The kind is checked before the static_cast, which does no check of its own.
    for (auto& c : bowl.components())
        if (c->kind() == ComponentKind::AudioSource)
            sources.push_back(static_cast<AudioSource*>(c.get()));
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_NE(sources[0]->clip, nullptr);
    EXPECT_EQ(sources[0]->clip->name, "click");
    // An absolute path keeps working when the program is started from another folder or changes
    // its own.
    EXPECT_TRUE(fs::path(sources[0]->clip->path).is_absolute());
    EXPECT_FLOAT_EQ(sources[0]->volume, 0.5f);
    EXPECT_TRUE(sources[0]->play_on_awake);
    // A source without a clip is accepted and keeps a null clip, so code that plays it has to
    // allow for that.
    EXPECT_EQ(sources[1]->clip, nullptr);
    EXPECT_TRUE(sources[1]->loop);

    auto* canvas = obj("Canvas").get<Canvas>();
    EXPECT_FLOAT_EQ(canvas->reference_size.y, 533);
    EXPECT_EQ(canvas->sorting_order, 5);
    GameObject& bar = obj("Bar");
    auto* image = bar.get<UIImage>();
    EXPECT_TRUE(image->filled);
    EXPECT_EQ(image->fill_method, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fill_amount(), 0.25f);
    // Two hex digits make one colour part, divided by 255: 0x99 is 153, which gives 0.6.
    EXPECT_FLOAT_EQ(image->color.b, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(bar.get<UIRect>()->size.x, 300);
    GameObject& go = obj("Go");
    EXPECT_TRUE(go.get<UIRect>()->blocks_pointer);
    EXPECT_EQ(go.get<UIText>()->text, "Go!");
    EXPECT_FLOAT_EQ(go.get<UIText>()->font_size, 20);
    EXPECT_EQ(go.get<UIText>()->color, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(go.get<UIButton>()->interactable);

    GameObject& cam = obj("Main Camera");
    EXPECT_FLOAT_EQ(cam.get<Camera>()->orthographic_size, 4);
    EXPECT_EQ(cam.get<Camera>()->background, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FALSE(cam.get<EventSystem>()->enabled());
    // The world takes the camera that the file defines as its main one, so the settings checked
    // above are those the scene is viewed with.
    EXPECT_EQ(&t.world.main_camera(), cam.get<Camera>());

    auto* p = obj("Sparkles").get<ParticleSystem>();
    EXPECT_EQ(p->start_color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(p->sprite->name, "milk");
    EXPECT_TRUE(p->looping && p->play_on_awake);
    EXPECT_FLOAT_EQ(p->duration, 2);
    EXPECT_FLOAT_EQ(p->rate, 10);
    EXPECT_EQ(p->burst, 5);
    EXPECT_FLOAT_EQ(p->lifetime, 0.5f);
    EXPECT_FLOAT_EQ(p->speed, 3);
    EXPECT_FLOAT_EQ(p->size, 0.1f);
    EXPECT_FLOAT_EQ(p->spread, 45);
    EXPECT_FLOAT_EQ(p->direction, 270);
    EXPECT_FLOAT_EQ(p->gravity, 9.8f);
    EXPECT_EQ(p->sorting_order, 7);
    auto* mask = obj("Sparkles").get<SpriteMask>();
    // The pointers are compared, not the names: two components that use the same picture share one
    // Sprite held by the store.
    EXPECT_EQ(mask->sprite, p->sprite);  // one Sprite per picture
    EXPECT_FLOAT_EQ(mask->size.y, 2);
}

TEST_F(Kitchen_, ScriptFieldsTakeEveryKindOfValueAndReferencesResolveForwardAndByPath) {
    GameObject& cook = obj("Cook");
    std::vector<Kitchen*> scripts;
    // Cook carries two Kitchens, so the whole component list is walked. The dynamic_cast gives
    // null for the components of other types, which are passed over.
    for (auto& c : cook.components())
        if (auto* k = dynamic_cast<Kitchen*>(c.get())) scripts.push_back(k);
    ASSERT_EQ(scripts.size(), 2u);
    // A disabled script is still built and keeps its place in the list, so the enabled one is at
    // index 0.
    EXPECT_FALSE(scripts[1]->enabled());
    Kitchen& k = *scripts[0];
    // The Bowl comes after Cook in the file, so references can be filled in only once the objects
    // they name have been made.
    EXPECT_EQ(k.bowl, &obj("Bowl"));  // defined later in the file
    ASSERT_EQ(k.spoons.size(), 3u);
    // "Right/Spoon" picks the second Spoon; a bare name the first in file order.
    EXPECT_EQ(k.spoons[0], obj("Right").transform().children()[0]);
    EXPECT_EQ(k.spoons[1], obj("Left").transform().children()[0]);
    // A null in a list keeps its place as a null pointer. It is not dropped, so the indexes match
    // those in the file.
    EXPECT_EQ(k.spoons[2], nullptr);
    // The file names an object, and the loader picks the component that fits the field's type. An
    // object without that component is refused, as the "bar" case below shows.
    EXPECT_EQ(k.bar, obj("Bar").get<UIImage>());
    ASSERT_NE(k.icon, nullptr);
    EXPECT_EQ(k.icon->name, "milk");
    EXPECT_FLOAT_EQ(k.icon->width, 1.5f);
    EXPECT_FLOAT_EQ(k.icon->height, 1.0f);
    ASSERT_EQ(k.frames.size(), 3u);
    // The same picture in a single field and in a list gives the same pointer, so scripts can
    // compare sprites by address.
    EXPECT_EQ(k.frames[0], k.icon);
    EXPECT_EQ(k.frames[1], nullptr);
    EXPECT_EQ(k.frames[2]->name, "bowl");
    // An 8-bit part of 128 becomes 128 / 255, about 0.502 and not 0.5. The comparison is exact, so
    // the loader has to divide in the same way.
    EXPECT_EQ(k.tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    ASSERT_EQ(k.palette.size(), 2u);
    EXPECT_EQ(k.palette[1], (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(k.title, "Pancakes");
    EXPECT_EQ(k.words, (std::vector<std::string>{"flour", "egg"}));
    EXPECT_FLOAT_EQ(k.speed, 2.5f);
    // Compared exactly as a list; 0.5 and 1 both have exact float values, so no rounding can get
    // in the way.
    EXPECT_EQ(k.steps, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(k.count, 3);
    EXPECT_EQ(k.counts, (std::vector<int>{1, -2}));
    EXPECT_TRUE(k.ready);
    expect_vec(k.spot, 1, 2, 3);
    ASSERT_NE(k.ding, nullptr);
    EXPECT_EQ(k.ding->name, "pour");
    // Files name sounds without an extension, and the loader looks for a .wav or an .ogg of that
    // name. This one is found as an .ogg.
    EXPECT_EQ(fs::path(k.ding->path).extension(), ".ogg");
}

TEST_F(Kitchen_, ButtonBindingsCallTheirTargetsMethods) {
    // The first of Cook's two Kitchens, the enabled one. Its list of calls is what the test reads
    // at the end.
    auto& cook = *dynamic_cast<Kitchen*>(obj("Cook").components()[0].get());
    auto* button = obj("Go").get<UIButton>();
    ASSERT_EQ(button->bindings.size(), 2u);
    EXPECT_EQ(button->bindings[0].target, &obj("Cook"));
    // This number becomes the argument of stir, hence "stir 2" below. The second binding has none
    // and calls cook.
    EXPECT_EQ(button->bindings[0].arg, 2);
    EXPECT_FALSE(button->bindings[1].arg.has_value());
    // The file leaves this button not interactable, so it is switched on before the click that has
    // to reach the bindings.
    button->interactable = true;
    button->click();
    // The Bowl's sprite button is bound to a method on Cook as well. The click gives "stir 2" and
    // "cook" in binding order, and this tap adds the last "cook".
    obj("Bowl").get<SpriteButton>()->tap();
    // The disabled second Kitchen on Cook hears the calls too, as send_message does.
    EXPECT_EQ(cook.calls, (std::vector<std::string>{"stir 2", "cook", "cook"}));
}

TEST_F(Kitchen_, AnimatorStatesKeepTheirKeysEventsAndLengths) {
    auto* a = obj("Bowl").get<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->default_state, "wobble");
    EXPECT_FLOAT_EQ(a->speed, 2);
    ASSERT_EQ(a->states.size(), 2u);
    EXPECT_TRUE(a->states[0].loop);
    // With no length given and no key after 0, the state falls back to 1 second, so a looping
    // state does not get a length of zero.
    EXPECT_FLOAT_EQ(a->states[0].length, 1);  // keys only at 0
    const AnimationClip& wobble = a->states[1];
    EXPECT_FALSE(wobble.loop);
    // Without a length of its own a state lasts until its last key. A given length shorter than
    // that is refused, as a case below shows.
    EXPECT_FLOAT_EQ(wobble.length, 2);  // its last key
    ASSERT_EQ(wobble.tracks.size(), 2u);
    ASSERT_EQ(wobble.tracks[0].rotation.size(), 3u);
    expect_vec(wobble.tracks[0].rotation[1].value, 0, 0, 15);
    const AnimationTrack& lid = wobble.tracks[1];
    // Track targets are paths below the animator's object, so "Lid" here is the Bowl's child and
    // no other Lid.
    EXPECT_EQ(lid.target, "Lid");
    expect_vec(lid.position[0].value, 0, 1, 0);
    // A key may move an object along z too. Here y goes from 1 to 2 and z from 0 to 1.
    expect_vec(lid.position[1].value, 0, 2, 1);
    EXPECT_EQ(lid.sprite[1].value->name, "bowl");
    EXPECT_FLOAT_EQ(lid.alpha[1].time, 2);
    EXPECT_FALSE(lid.renderer[1].value);
    ASSERT_EQ(wobble.events.size(), 2u);
    EXPECT_EQ(wobble.events[1].method, "stir");
    // Handed to stir when the event fires, which gives the "stir 4" at the end of this test.
    EXPECT_EQ(wobble.events[1].arg, 4);

    // Played by the world: at double speed one second reaches the end of the state.
    t.world.step(1.0);
    // One second at speed 2 brings the state to time 2, its last key, so the Lid has the y of
    // position key 1.
    EXPECT_FLOAT_EQ(obj("Lid").transform().local_position().y, 2);
    // The renderer track's second key is false, and by the end of the state it has been reached.
    EXPECT_FALSE(obj("Lid").get<SpriteRenderer>()->enabled());
    // The Bowl's script is the last of its components, after the built-in ones, so back() finds
    // it.
    auto& bowl_script = *dynamic_cast<Kitchen*>(obj("Bowl").components().back().get());
    // Both events fall within the one long step, and they fire in time order with none skipped.
    EXPECT_EQ(bowl_script.calls, (std::vector<std::string>{"cook", "stir 4"}));
}

// --- refusals ---------------------------------------------------------------------------------

struct BadFile {
    const char* text;
    const char* message;
};

// Objects the bad scenes refer to: A has a Kitchen, Bowl a sprite.
const std::string kCast =
    R"({"name": "A", "scripts": [{"class": "Kitchen"}]}, {"name": "Bowl", "components": {"sprite": {"sprite": "bowl"}}}, )"
    R"({"name": "Right", "children": [{"name": "Spoon"}]})";

// The cast fills objects[0] to objects[2], so the object under test is objects[3], the place that
// most of the messages below begin with. Adding an object to the cast would shift that number in
// all of them.
std::string with_cast(const std::string& objects) {
    return R"({"objects": [)" + kCast + ", " + objects + "]}";
}

TEST(ContentLoader, RefusesBadFilesWithOneLinePlaceAndProblem) {
    // Left open on purpose after "fields": a case adds the fields object and then the closing
    // brackets of the script, the list and the object, as in {"speed": -1e39}}]}. The on_tap case
    // closes just the script list and goes on with "components".
    const std::string on_a = R"({"name": "Milk1", "scripts": [{"class": "Kitchen", "fields": )";
    // Each pair is a whole scene file and the message expected for it, without the file name. A
    // message gives the place as a path from the outermost object inwards, then a colon and the
    // problem, so an author can find the spot in a long file. Texts are compared in full, so
    // changing a limit or adding a known field means changing the lines here that list it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"objects": [{"name": "A", "position": [0, 0], "position": [1, 1]}]})",
         R"(objects[0] "A": field "position" is given twice)"},
        {R"({"objects": [], "objetcs": []})",
         R"(top level: unknown field "objetcs" (known: objects))"},
        {R"({"objects": {}})", R"(objects: expected a list [ ... ], got an object)"},
        {R"({"objects": [{"tag": "Player"}]})", R"(objects[0]: an object needs a "name")"},
        {with_cast(R"({"name": "Milk1", "positon": [0, 0]})"),
         R"(objects[3] "Milk1": unknown field "positon" (known: name, tag, active, position, rotation, scale, components, scripts, children))"},
        {with_cast(R"({"name": "Milk1", "position": "0,0"})"),
         R"(objects[3] "Milk1" > position: expected [x, y] or [x, y, z], got "0,0")"},
        // Numbers that would turn into infinity, or ask the renderer for gigabytes.
        {with_cast(R"({"name": "Milk1", "position": [1e39, 0]})"),
         R"(objects[3] "Milk1" > position: numbers go from -1000000 to 1000000, got 1e+39)"},
        {with_cast(R"({"name": "Milk1", "position": [0, 20000]})"),
         R"(objects[3] "Milk1" > position: positions go from -10000 to 10000, got 20000)"},
        {with_cast(R"({"name": "Milk1", "scale": [1000000, 0.95]})"),
         R"(objects[3] "Milk1" > scale: scales go from -1000 to 1000, got 1e+06)"},
        {with_cast(R"({"name": "Milk1", "rotation": 1e39})"),
         R"(objects[3] "Milk1" > rotation: numbers go from -1000000 to 1000000, got 1e+39)"},
        {with_cast(R"({"name": "Milk1", "rotation": [0, 0, 99999]})"),
         R"(objects[3] "Milk1" > rotation: rotations go from -36000 to 36000, got 99999)"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"size": [3000000, 1]}}})"),
         R"(objects[3] "Milk1" > components > sprite > size: numbers go from -1000000 to 1000000, got 3e+06)"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"size": [20000, 1]}}})"),
         R"(objects[3] "Milk1" > components > sprite > size: sizes go up to 10000, got 20000)"},
        {with_cast(on_a + R"({"speed": -1e39}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > speed: numbers go from -1000000 to 1000000, got -1e+39)"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "spin", "tracks": [{"rotation": [[0, 0], [1e30, 90]]}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "spin" > tracks[0] > rotation[1] > time: numbers go from -1000000 to 1000000, got 1e+30)"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "spin", "length": 100000, "tracks": [{"rotation": [[0, 0], [1, 90]]}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "spin" > length: must be at most 86400 seconds, got 1e+05)"},
        // A camera zoomed past what a renderer can draw.
        {with_cast(R"({"name": "Eye", "components": {"camera": {"size": 1e-06}}})"),
         R"(objects[3] "Eye" > components > camera > size: must be from 0.015625 to 10000, got 1e-06)"},
        {with_cast(R"({"name": "Eye", "components": {"camera": {"aspect": 1e-30}}})"),
         R"(objects[3] "Eye" > components > camera > aspect: must be from 0.125 to 8, got 1e-30)"},
        // Particle settings that froze the window or slowed it to a crawl.
        {with_cast(R"({"name": "Milk1", "components": {"particles": {"rate": 1e30}}})"),
         R"(objects[3] "Milk1" > components > particles > rate: numbers go from -1000000 to 1000000, got 1e+30)"},
        {with_cast(R"({"name": "Milk1", "components": {"particles": {"rate": 1e5}}})"),
         R"(objects[3] "Milk1" > components > particles > rate: must be from 0 to 2000, got 1e+05)"},
        {with_cast(R"({"name": "Milk1", "components": {"particles": {"burst": 2147483647}}})"),
         R"(objects[3] "Milk1" > components > particles > burst: must be from 0 to 500, got 2147483647)"},
        {with_cast(R"({"name": "Milk1", "components": {"particles": {"lifetime": 1000}}})"),
         R"(objects[3] "Milk1" > components > particles > lifetime: must be at most 60 seconds, got 1000)"},
        {with_cast(R"({"name": "Milk1", "components": {"particles": {"size": 500}}})"),
         R"(objects[3] "Milk1" > components > particles > size: must be from 0 to 100, got 500)"},
        {with_cast(R"({"name": "Milk1", "components": {"particles": {"duration": 1e-30}}})"),
         R"(objects[3] "Milk1" > components > particles > duration: must be from 0.001 to 3600 seconds, got 1e-30)"},
        {with_cast(R"({"name": "Milk1", "active": 1})"),
         R"(objects[3] "Milk1" > active: expected true or false, got 1)"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"sprite": "milkk"}}})"),
         R"(objects[3] "Milk1" > components > sprite > sprite: no picture "milkk" (content/pictures/milkk.svg))"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"sprite": "blank"}}})"),
         R"(objects[3] "Milk1" > components > sprite > sprite: the picture content/pictures/blank.svg has no size: it needs a viewBox, or a width and height in px)"},
        {R"({"objects": [{"name": "Jar", "children": [{"name": "Milk1", "components": {"sprite": {"colour": "#fff"}}}]}]})",
         R"(objects[0] "Jar" > children[0] "Milk1" > components > sprite: unknown field "colour" (known: enabled, sprite, color, order, mask, size, flip_x, flip_y))"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite_renderer": {}}})"),
         R"(objects[3] "Milk1" > components: unknown component "sprite_renderer" (known: sprite, sprite_mask, box_collider, polygon_collider, animator, audio, particles, canvas, ui_rect, ui_image, ui_text, ui_button, sprite_button, event_system, camera))"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"color": [1, 2, 0]}}})"),
         R"(objects[3] "Milk1" > components > sprite > color: colour parts go from 0 to 1, got 2)"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"color": "#ff00"}}})"),
         R"(objects[3] "Milk1" > components > sprite > color: expected a colour [r, g, b, a] (0 to 1) or "#rrggbb[aa]", got "#ff00")"},
        {with_cast(R"({"name": "Milk1", "components": {"sprite": {"mask": "in"}}})"),
         R"(objects[3] "Milk1" > components > sprite > mask: expected one of "none", "inside", "outside", got "in")"},
        {with_cast(R"({"name": "Milk1", "components": {"audio": [{}, {"clip": "moo"}]}})"),
         R"(objects[3] "Milk1" > components > audio[1] > clip: no sound "moo" (content/sounds/moo.wav or .ogg))"},
        {with_cast(
             R"({"name": "Milk1", "components": {"polygon_collider": {"points": [[0, 0], [1, 1]]}}})"),
         R"(objects[3] "Milk1" > components > polygon_collider > points: an outline needs at least 3 points, got 2)"},
        {with_cast(R"({"name": "Milk1", "scripts": [{"class": "Kitchn"}]})"),
         R"(objects[3] "Milk1" > scripts[0] > class: no script class "Kitchn")"},
        {with_cast(on_a + R"({"bowls": "A"}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields: Kitchen has no field "bowls")"},
        {with_cast(on_a + R"({"count": "3"}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > count: expected a whole number, got "3")"},
        {with_cast(on_a + R"({"count": 2.5}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > count: expected a whole number, got 2.5)"},
        {with_cast(on_a + R"({"counts": [1, true]}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > counts[1]: expected a whole number, got true)"},
        {with_cast(on_a + R"({"bowl": "Bowll"}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > bowl: no object "Bowll" in this file)"},
        {with_cast(on_a + R"({"bowl": "Left/Spoon"}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > bowl: no object "Left/Spoon" in this file)"},
        {with_cast(on_a + R"({"spoons": ["Right/Spoon", "Nope"]}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > spoons[1]: no object "Nope" in this file)"},
        {with_cast(on_a + R"({"bar": "Bowl"}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > bar: "Bowl" has no ui_image)"},
        {with_cast(on_a + R"({"bar": 3}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > bar: expected an object name or null, got 3)"},
        {with_cast(on_a + R"({"icon": "cake"}}]})"),
         R"(objects[3] "Milk1" > scripts[0] "Kitchen" > fields > icon: no picture "cake" (content/pictures/cake.svg))"},
        {with_cast(
             R"({"name": "Milk1", "components": {"ui_button": {"on_click": [{"target": "A", "method": "bake"}]}}})"),
         R"(objects[3] "Milk1" > components > ui_button > on_click[0] > method: no script on "A" has a method "bake")"},
        {with_cast(
             R"({"name": "Milk1", "components": {"ui_button": {"on_click": [{"target": "A", "method": "cook", "arg": 1}]}}})"),
         R"(objects[3] "Milk1" > components > ui_button > on_click[0] > arg: "cook" takes no number)"},
        {with_cast(
             R"({"name": "Milk1", "components": {"ui_button": {"on_click": [{"target": "Gone", "method": "cook"}]}}})"),
         R"(objects[3] "Milk1" > components > ui_button > on_click[0] > target: no object "Gone" in this file)"},
        {with_cast(on_a +
                   R"({}}], "components": {"sprite_button": {"on_tap": {"method": "stir"}}}})"),
         R"(objects[3] "Milk1" > components > sprite_button > on_tap: "stir" needs a number in "arg")"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "spin", "events": [{"time": 0, "method": "spin"}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "spin" > events[0] > method: no script on "Milk1" has a method "spin")"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "spin", "tracks": [{"target": "Wheel", "rotation": [[0, 0]]}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "spin" > tracks[0] > target: no object "Wheel" below "Milk1")"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "fade", "tracks": [{"alpha": [[0, 1]]}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "fade" > tracks[0]: alpha, sprite and renderer keys need a sprite or ui_image on "Milk1")"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "spin", "tracks": [{"rotation": [[1, 0], [0.5, 90]]}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "spin" > tracks[0] > rotation[1]: keys must be in time order (0.5 comes after 1))"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"states": [{"name": "spin", "length": 1, "tracks": [{"rotation": [[0, 0], [2, 90]]}]}]}}})"),
         R"(objects[3] "Milk1" > components > animator > states[0] "spin" > length: the state has keys or events up to 2, after its length 1)"},
        {with_cast(
             R"({"name": "Milk1", "components": {"animator": {"default": "run", "states": [{"name": "spin"}]}}})"),
         R"(objects[3] "Milk1" > components > animator > default: no state "run" in this animator)"},
    };
    TempContent content;
    // An SVG with neither a viewBox nor a width and height. The file is there and can be read, so
    // the "blank" case fails over the size and not over a missing picture.
    content.write("pictures/blank.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
    int n = 0;
    for (auto& [text, message] : cases) {
        // Each case gets its own file, bad0, bad1 and so on, and the number in a failure message
        // is the index of the case in the list.
        const std::string name = "bad" + std::to_string(n++);
        content.write("scenes/" + name + ".json", text);
        // A new store and a new world for each case, so that no picture, object or error text from
        // the case before can affect the next.
        ContentStore store(content.root);
        TestWorld t(registry(), &store);
        EXPECT_FALSE(t.world.open_scene(name));
        // The file is named from "content/" on, wherever the folder really lies, so the message is
        // the same on every machine and does not show the temporary path.
        EXPECT_EQ(t.world.fatal_error(), "content/scenes/" + name + ".json: " + message);
    }
}

TEST(ContentLoader, RefusedSettingsStopTheStore) {
    TempContent content;
    // Settings are text only. A bare 5 is refused and not turned into "5".
    content.write("settings/settings.json", R"({"store.rate_us": 5})");
    // The settings are read while the store is being constructed, so this refusal arrives as an
    // exception. A bad scene is met later, in open_scene, which returns false and leaves its
    // message in fatal_error.
    try {
        ContentStore store(content.root);
        // Reached only when the constructor did not throw. Without it the test would pass on a
        // store that accepts the number.
        FAIL() << "a number setting was accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     R"(content/settings/settings.json: store.rate_us: expected a string, got 5)");
    }
}

// --- the store ---------------------------------------------------------------------------------

TEST(ContentStore, TemplatesAreBuiltByNameUnderAParentAsOftenAsAsked) {
    ContentStore content(good_root());
    TestWorld t(registry(), &content);
    // The names are the file names without their extension, in sorted order. Spaces and brackets
    // are allowed, as in "f1 (3)".
    EXPECT_EQ(content.template_names(), (std::vector<std::string>{"f1 (3)", "msk"}));
    GameObject& holder = t.world.create_object("Holder");
    // Built twice from the same template, so that a second copy which took over the first one's
    // objects or references would show.
    for (int i = 0; i < 2; ++i) {
        GameObject* m = t.world.instantiate("msk", &holder);
        ASSERT_NE(m, nullptr) << t.world.fatal_error();
        EXPECT_EQ(m->name(), "msk");
        EXPECT_EQ(m->transform().parent(), &holder);
        expect_vec(m->transform().local_scale(), 2, 2, 1);
        ASSERT_EQ(m->transform().children().size(), 1u);
        // The object that this copy's own "bowl" has to point to. Names in a template are looked
        // up within the copy being built, although the world already holds another msk on the
        // second round.
        GameObject* hole = m->transform().children()[0];
        // Each copy's references point into that copy.
        EXPECT_EQ(m->get<Kitchen>()->bowl, hole);
        // With no picture to take a size from, the box falls back to 1 unit a side.
        EXPECT_FLOAT_EQ(hole->get<BoxCollider>()->size.x, 1);  // no sprite: one unit
    }
    GameObject* fruit = t.world.instantiate("f1 (3)", nullptr);
    ASSERT_NE(fruit, nullptr);
    // The object is named by the file's content, so it can differ from the template name used to
    // ask for it. Code that searches the world afterwards needs "Fruit".
    EXPECT_EQ(fruit->name(), "Fruit");
    // A name with no template gives null and nothing more: the check at the end shows that it does
    // not count as a fatal error, so callers may try a name.
    EXPECT_EQ(t.world.instantiate("nothing", nullptr), nullptr);
    // Template names may not climb out of their folder, even when the path would lead to a real
    // content file such as the Kitchen scene.
    EXPECT_EQ(content.build_template(t.world, "../scenes/Kitchen", nullptr), nullptr);
    EXPECT_TRUE(t.world.fatal_error().empty());
}

TEST(ContentStore, ARefusedTemplateNamesItsOwnFile) {
    TempContent content;
    // A template is a single object and not a list, so its message starts with the template's name
    // where a scene's would start with objects[0].
    content.write("templates/dots.json", R"({"componets": {}})");
    ContentStore store(content.root);
    TestWorld t(registry(), &store);
    // Null here too, as for an unknown name, but a template that exists and is refused also sets
    // fatal_error. That is how the two can be told apart.
    EXPECT_EQ(t.world.instantiate("dots", nullptr), nullptr);
    EXPECT_EQ(
        t.world.fatal_error(),
        R"(content/templates/dots.json: "dots": unknown field "componets" (known: name, tag, active, position, rotation, scale, components, scripts, children))");
}

TEST(ContentStore, ScenesSettingsAndPictures) {
    ContentStore content(good_root());
    // Only the .json ending is cut off, so the dot in "Scene3.1" stays part of the name.
    EXPECT_EQ(content.scene_names(), (std::vector<std::string>{"Kitchen", "Scene3.1"}));
    EXPECT_TRUE(content.has_scene("Scene3.1"));
    // "Scene3" must not match "Scene3.1": what follows the dot is not taken for an extension.
    EXPECT_FALSE(content.has_scene("Scene3"));
    // A name that steps up through folders is not accepted as a scene, so a scene name cannot be
    // used to reach other files.
    EXPECT_FALSE(content.has_scene("../good/scenes/Kitchen"));
    EXPECT_EQ(content.setting("store.rate_us"), "https://example.com/rate");
    EXPECT_EQ(content.setting("store.none"), "");

    std::string problem;
    const Sprite* milk = content.sprite("milk", problem);
    ASSERT_NE(milk, nullptr);
    // Asking again gives the same pointer and not a second copy, which is what lets components
    // share and compare sprites.
    EXPECT_EQ(content.sprite("milk", problem), milk);
    EXPECT_TRUE(fs::path(milk->path).is_absolute());
    const Sprite* bowl = content.sprite("bowl", problem);  // width="200px" height="80"
    // 100 pixels make one unit, so 200px becomes 2.0 and 80 becomes 0.8. The "px" may be written
    // or left out.
    EXPECT_FLOAT_EQ(bowl->width, 2.0f);
    EXPECT_FLOAT_EQ(bowl->height, 0.8f);
    EXPECT_EQ(content.sprite("../pictures/milk", problem), nullptr);
    // Pictures in folders are found; no step of a name may climb or be empty.
    ASSERT_NE(content.sprite("bed/base", problem), nullptr);
    // Each name breaks the rule in its own way: a step up, an empty first step, an empty middle
    // one, an empty last one, and a step that begins with a dot.
    for (const char* bad : {"bed/../milk", "/bed/base", "bed//base", "bed/", "bed/.base"})
        EXPECT_EQ(content.sprite(bad, problem), nullptr) << bad;

    TestWorld t(registry(), &content);
    // The world answers from the store it was given, so scripts can read settings without knowing
    // the store.
    EXPECT_EQ(t.world.setting("store.scheme"), "market");
    SimulatedAdNetworks unheard;
    // An empty answer means that nothing was refused. When something is, the text is the message
    // itself, as the next test shows.
    EXPECT_EQ(content.check_all(registry(), unheard), "");
}

TEST(ContentStore, CheckAllReportsTheFirstRefusalWithoutWakingScripts) {
    TempContent content;
    // A good scene with an active Kitchen, which would wake if the scene were opened in the normal
    // way. It is there to show that checking it does not wake it.
    content.write("scenes/A.json",
                  R"({"objects": [{"name": "K", "scripts": [{"class": "Kitchen"}]}]})");
    // Refused because a scale has to be a list of two or three numbers; one number for all
    // directions is not accepted.
    content.write("scenes/B.json", R"({"objects": [{"name": "K", "scale": 2}]})");
    // Earlier tests in the same process may have left a count behind, so it is cleared before the
    // check.
    Kitchen::woken = 0;
    ContentStore store(content.root);
    SimulatedAdNetworks unheard;
    // The message has the same form as the one from open_scene, with the file first, but it comes
    // back as the return value and no world is needed.
    EXPECT_EQ(
        store.check_all(registry(), unheard),
        R"(content/scenes/B.json: objects[0] "K" > scale: expected [x, y] or [x, y, z], got 2)");
    EXPECT_EQ(Kitchen::woken, 0);
}

// `count` objects that each name the next and the one before, so names resolve
// both ways.
std::string dots(int count, bool tagged) {
    std::string text = R"({"objects": [)";
    // Names are numbered from 0, so with 2000 objects the last one is "Dot 1999".
    for (int i = 0; i < count; ++i) {
        // The comma goes before each object except the first, since JSON allows none after the
        // last.
        if (i) text += ",\n";
        text += R"({"name": "Dot )" + std::to_string(i) + "\"";
        if (tagged) text += R"(, "tag": "Dot")";
        // Objects stand in rows of 40: number 85 lies at x 5, y 2. "bowl" names the next object
        // and "spoons" the one before, both wrapping round, so with 2000 the last one's bowl is
        // Dot 0. Adding count before taking 1 away keeps the index from going below zero: for
        // object 0 it gives 1999.
        text +=
            R"(, "position": [)" + std::to_string(i % 40) + ", " + std::to_string(i / 40) +
            R"(], "components": {"sprite": {"sprite": "milk", "order": 2}, "box_collider": {}}, )"
            R"("scripts": [{"class": "Kitchen", "fields": {"bowl": "Dot )" +
            std::to_string((i + 1) % count) + R"(", "spoons": ["Dot )" +
            std::to_string((i + count - 1) % count) + R"("], "count": )" + std::to_string(i) +
            "}}]}";
    }
    return text + "]}";
}

TEST(ContentStore, LoadsTwoThousandObjectsWithTheirReferencesResolved) {
    TempContent content;
    // Each object holds two references, so 4000 names have to be resolved. A search through the
    // whole list for each of them would show here as a slow test.
    content.write("scenes/Dots.json", dots(2000, true));
    ContentStore store(content.root);
    TestWorld t(registry(), &store);
    ASSERT_TRUE(t.world.open_scene("Dots")) << t.world.fatal_error();
    EXPECT_EQ(t.world.objects().size(), 2000u);
    auto* last = t.world.objects().back()->get<Kitchen>();
    // The last object's bowl wraps round to the first one in the file, the longest way back a
    // reference can go here.
    EXPECT_EQ(last->bowl, t.world.objects().front());
    // The last object is Dot 1999, so the one before it is Dot 1998.
    EXPECT_EQ(last->spoons[0]->name(), "Dot 1998");
}

}  // namespace
