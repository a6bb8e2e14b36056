// The cake's top as the child decorates and eats it: every decoration lies
// wholly where the serving scene takes bites, so a tap on any decoration the
// child sees takes a bite.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/headless_runner.hpp"
#include "app/runner/scenario.hpp"
#include "app/session/game_session.hpp"
#include "engine/null_backend.hpp"
#include "game/scenes/serving/cake_top.hpp"
#include "game/scenes/serving/scene10/final_scene.hpp"
#include "game/scenes/serving/scene10/scene10.hpp"
#include "platform/components.hpp"

namespace {

using namespace crumb;

TEST(CakeTop, APlacedPictureLiesWhollyInsideTheTopAndSpansItFromEdgeToEdge) {
    const cake_top::Area top = cake_top::area();
    struct Case {
        const char* what;
        float across, up;
        Vec2 low, high;  // the picture's corners from its origin
        Vec2 expect;     // its origin
    };
    const float w = top.right - top.left, h = top.top - top.bottom;
    const Case cases[] = {
        {"small, lowest left",
         0,
         0,
         {-0.3f, -0.2f},
         {0.3f, 0.2f},
         {top.left + 0.3f, top.bottom + 0.2f}},
        {"small, highest right",
         1,
         1,
         {-0.3f, -0.2f},
         {0.3f, 0.2f},
         {top.right - 0.3f, top.top - 0.2f}},
        {"drawn off its origin", 1, 0, {-0.1f, 0}, {0.7f, 0.5f}, {top.right - 0.7f, top.bottom}},
        {"in the middle",
         0.5f,
         0.5f,
         {-0.5f, -0.4f},
         {0.5f, 0.4f},
         {(top.left + top.right) / 2, (top.bottom + top.top) / 2}},
        {"shares past the ends",
         -0.5f,
         1.5f,
         {-0.3f, -0.2f},
         {0.3f, 0.2f},
         {top.left + 0.3f, top.top - 0.2f}},
        {"taller than the top: centred",
         0.0f,
         0.9f,
         {-0.3f, -h},
         {0.3f, h},
         {top.left + 0.3f, (top.bottom + top.top) / 2}},
        {"wider than the top: centred",
         0.8f,
         0.0f,
         {-w, -0.2f},
         {w, 0.2f},
         {(top.left + top.right) / 2, top.bottom + 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 at = cake_top::place(c.across, c.up, c.low, c.high);
        EXPECT_NEAR(at.x, c.expect.x, 1e-5f);
        EXPECT_NEAR(at.y, c.expect.y, 1e-5f);
    }
}

TEST(CakeTop, TheTopStandsInsideTheBiteAreaWhereTheServingSceneStandsTheCake) {
    const cake_top::Area top = cake_top::area();
    for (float x : {top.left, top.right})
        for (float y : {top.bottom, top.top}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            EXPECT_TRUE(
                FinalScene::in_bite_area(x + cake_top::kServedAt.x, y + cake_top::kServedAt.y));
        }
}

// The whole game played to the serving scene by its scenario (the decorations
// dropped where that game's random draws put them), the cover lifted.
class ServedGame {
public:
    explicit ServedGame(unsigned seed) {
        m_dir = std::filesystem::temp_directory_path() /
                ("crumb-bites-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::create_directories(m_dir);
        Options options;
        options.headless = true;
        options.seed = seed;
        options.prefs = (m_dir / "prefs.json").string();
        m_was = std::cout.rdbuf(m_out.rdbuf());
        m_session = std::make_unique<GameSession>(options, m_backend);
        if (m_session->status() != 0 || !m_session->open_first_scene()) return;
        m_runner = std::make_unique<HeadlessRunner>(m_session->world(), 60);
        const std::string file = CRUMB_DEFAULT_CONTENT "/scenarios/Scene8.txt";
        served = m_runner->run(parse_scenario_file(file), file) == 0 &&
                 world().scene_name() == "Scene10";
        if (served) seconds(3.5);
    }
    ~ServedGame() {
        m_runner.reset();
        m_session.reset();
        std::cout.rdbuf(m_was);
        std::filesystem::remove_all(m_dir);
    }
    World& world() { return m_session->world(); }
    HeadlessRunner& runner() { return *m_runner; }
    void seconds(double s) { m_runner->run_seconds(s); }
    int count(const std::string& needle) const {
        const std::string s = m_out.str();
        int n = 0;
        for (auto p = s.find(needle); p != std::string::npos; p = s.find(needle, p + 1)) ++n;
        return n;
    }
    int bite_marks() {
        int n = 0;
        for (GameObject* o : world().objects())
            n += o->get<SpriteMask>() && o->get<SpriteMask>()->enabled() && !o->is_destroyed();
        return n;
    }
    std::string text() const { return m_out.str(); }

    bool served = false;

private:
    std::filesystem::path m_dir;
    std::ostringstream m_out;
    std::streambuf* m_was = nullptr;
    NullBackend m_backend;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<HeadlessRunner> m_runner;
};

struct Decoration {
    GameObject* piece;
    std::vector<Vec2> outline;  // what takes its presses, in the world
};

// A point of the decoration's own that no other decoration lies over, if it has
// one: where a tap is sure to reach this one.
bool own_point(const Decoration& d, const std::vector<Decoration>& all, Vec2& out) {
    Vec2 lo = d.outline.front(), hi = lo;
    for (Vec2 p : d.outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    constexpr int kSteps = 12;
    for (int i = 1; i < kSteps; ++i)
        for (int j = 1; j < kSteps; ++j) {
            const Vec2 p{lo.x + (hi.x - lo.x) * static_cast<float>(i) / kSteps,
                         lo.y + (hi.y - lo.y) * static_cast<float>(j) / kSteps};
            bool covered = false;
            for (const Decoration& other : all)
                covered = covered || (other.piece != d.piece &&
                                      other.piece->get<PolygonCollider>()->contains_world_point(p));
            if (!covered) {
                out = p;
                return true;
            }
        }
    return false;
}

TEST(ServedCake, EveryDecorationTheChildSeesTakesABiteWhereverItIsTapped) {
    for (unsigned seed : {1u, 7u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ServedGame game(seed);
        ASSERT_TRUE(game.served) << game.text();
        std::vector<Decoration> pieces;
        for (GameObject* o : game.world().find_with_tag("eat")) {
            auto* sprite = o->get<SpriteRenderer>();
            auto* shape = o->get<PolygonCollider>();
            if (sprite && sprite->is_active_and_enabled() && shape)
                pieces.push_back({o, shape->world_outline()});
        }
        // Every decoration the scenario puts on: ten fruits, three toppers, six creams.
        ASSERT_EQ(pieces.size(), 19u);
        // Wherever a finger lands on a decoration, it lands in the bite area.
        for (const Decoration& d : pieces)
            for (Vec2 corner : d.outline)
                EXPECT_TRUE(FinalScene::in_bite_area(corner.x, corner.y))
                    << d.piece->name() << " reaches " << corner.x << ", " << corner.y;
        // A tap where each shows alone bites that one, with a mark where the finger is.
        for (const Decoration& d : pieces) {
            SCOPED_TRACE(d.piece->name());
            Vec2 at;
            if (!own_point(d, pieces, at)) continue;  // wholly under others
            const int bites = game.count("In To The Rect Start"), marks = game.bite_marks();
            ASSERT_TRUE(game.runner().tap_at(game.runner().screen_of(at)));
            EXPECT_EQ(game.count("In To The Rect Start"), bites + 1);
            EXPECT_EQ(game.bite_marks(), marks + 1);
            EXPECT_EQ(d.piece->get<scene10>()->count, 1);
        }
        EXPECT_NE(game.world().find("Cake_Delicious"), nullptr);
        EXPECT_EQ(game.count("warning:"), 0) << game.text();
    }
}

}  // namespace
