// The source tree's layers: platform <- engine <- backend <- app, each including only
// its own folder and those to its left; the game sees only platform and itself, and
// only the app (which registers the game's scripts) sees the game. Inside the game,
// the flow of scenes is the bottom and the toolkit builds on it alone, so neither
// knows a screen or a scene. A folder nested in a layer is a layer of its own when
// it has a row; an allowed layer takes in the layers nested in it. A cross-layer
// include compiles happily, so this is the only place that notices one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::set<std::string>>& layers() {
    static const std::map<std::string, std::set<std::string>> may_include = {
        {"platform", {"platform"}},
        {"engine", {"platform", "engine"}},
        {"backend", {"platform", "engine", "backend"}},
        // The simulated ad networks, where a real network's adapter would go: they
        // answer to the networks' interface alone and know no engine.
        {"backend/ads_sim", {"platform", "backend/ads_sim"}},
        // The composition root wires what the folders below it make.
        {"app", {"platform", "engine", "backend", "app", "game"}},
        // Plays scenario lines on a world: the benchmarks, the testers and the game use it.
        {"app/runner", {"platform", "engine", "app/runner"}},
        // The game put together from the options (whose --help lists the runner's lines).
        {"app/session",
         {"platform", "engine", "backend/ads_sim", "game", "app/runner", "app/session"}},
        // What the running game answers a driver outside it: reads the world, as the runner does.
        {"app/probe", {"platform", "engine", "backend", "app/runner", "app/probe"}},
        // The window, its input and its loop, over the SDL backend.
        {"app/desktop",
         {"platform", "engine", "backend", "app/runner", "app/session", "app/probe",
          "app/desktop"}},
        // The mash and the soak.
        {"app/testers",
         {"platform", "engine", "backend", "game", "app/runner", "app/session", "app/desktop",
          "app/testers"}},
        {"game", {"platform", "game"}},
        {"game/flow", {"platform", "game/flow"}},
        {"game/toolkit", {"platform", "game/flow", "game/toolkit"}},
    };
    return may_include;
}

// The innermost layer holding `path` (relative to src), or "" when it leaves src or
// lies in no layer.
std::string layer_of(const fs::path& path) {
    const fs::path normal = path.lexically_normal();
    std::string best;
    std::string prefix;
    for (const fs::path& part : normal.parent_path()) {
        prefix += (prefix.empty() ? "" : "/") + part.string();
        if (layers().contains(prefix)) best = prefix;
    }
    return best;
}

// The layers that reach SDL only through a backend, never by its own headers.
bool knows_no_sdl(const std::string& layer) {
    for (const char* free : {"platform", "engine", "backend/ads_sim", "game", "app/runner",
                             "app/session", "app/testers"})
        if (layer == free || layer.starts_with(std::string(free) + "/")) return true;
    return false;
}

// Whether a file of layer `from` may include one of layer `to`.
bool may_include(const std::set<std::string>& allowed, const std::string& to) {
    for (const std::string& layer : allowed)
        if (to == layer || to.starts_with(layer + "/")) return true;
    return false;
}

// One line a wrong include: "engine/a.cpp:3: includes backend/b.hpp (engine may include
// only engine, platform)". `file` is relative to src.
std::vector<std::string> include_problems(const fs::path& file, const std::string& text) {
    std::vector<std::string> problems;
    const std::string from = layer_of(file);
    auto allowed = layers().find(from);
    if (allowed == layers().end()) {
        const fs::path normal = file.lexically_normal();
        const std::string top =
            normal.empty() || *normal.begin() == ".." ? "" : normal.begin()->string();
        problems.push_back(file.string() + ": is in no layer (" +
                           (top.empty() ? "outside src" : "folder " + top) + ")");
        return problems;
    }
    static const std::regex include_line(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include_line)) continue;
        const fs::path included = m[1].str();
        if (knows_no_sdl(from) && m[1].str().starts_with("SDL")) {
            problems.push_back(file.string() + ":" + std::to_string(number) + ": includes " +
                               included.string() + " (" + from + " knows no SDL)");
            continue;
        }
        // Includes are written from src; one written from the including file's folder
        // ("x.hpp", "../backend/x.hpp") is judged by where it leads.
        std::string to = layer_of(included);
        if (to.empty()) to = layer_of(file.parent_path() / included);
        if (to.empty() || may_include(allowed->second, to)) continue;
        std::string list;
        for (const std::string& layer : allowed->second) list += (list.empty() ? "" : ", ") + layer;
        problems.push_back(file.string() + ":" + std::to_string(number) + ": includes " +
                           included.string() + " (" + from + " may include only " + list + ")");
    }
    return problems;
}

TEST(Layering, SourceTreeIncludesOnlyItsOwnAndLowerLayers) {
    // Goes two folders up from the test data and then into src: with data in tests/data, that is
    // the src beside tests.
    const fs::path src = fs::path(CRUMB_TEST_DATA).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> problems;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Paths are made relative to src first, because include_problems takes the layer from the
        // first folder of the path.
        for (auto& p : include_problems(fs::relative(entry.path(), src), text.str()))
            problems.push_back(p);
    }
    // A walk that found no source file would report no problems and pass, so at least one is
    // required.
    EXPECT_GT(files, 0);
    // Problems from the whole tree are joined into one message, so a single run shows each wrong
    // include.
    std::string report;
    for (auto& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << report;
}

// A file and its header are one unit ("app/game_app"); a pair of units each
// including the other is a knot no layer shows. Every such pair, "a <-> b".
std::vector<std::string> mutual_includes(const std::map<std::string, std::string>& files) {
    static const std::regex include_line(R"re(^\s*#\s*include\s*"([^"]+)")re");
    auto unit = [](const fs::path& p) { return p.lexically_normal().replace_extension().string(); };
    std::map<std::string, std::set<std::string>> uses;
    std::set<std::string> units;
    for (const auto& [file, text] : files) units.insert(unit(file));
    for (const auto& [file, text] : files) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) continue;
            for (const fs::path& to :
                 {fs::path(m[1].str()), fs::path(file).parent_path() / m[1].str()})
                if (units.contains(unit(to)) && unit(to) != unit(file))
                    uses[unit(file)].insert(unit(to));
        }
    }
    std::vector<std::string> knots;
    for (const auto& [from, tos] : uses)
        for (const std::string& to : tos)
            if (from < to && uses[to].contains(from)) knots.push_back(from + " <-> " + to);
    return knots;
}

TEST(Layering, NoTwoFilesIncludeEachOther) {
    const fs::path src = fs::path(CRUMB_TEST_DATA).parent_path().parent_path() / "src";
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files[fs::relative(entry.path(), src).string()] = text.str();
    }
    // Held for the app's folders, which were split on purpose to untie such a knot.
    std::string report;
    for (const std::string& knot : mutual_includes(files))
        if (knot.starts_with("app/")) report += knot + "\n";
    EXPECT_TRUE(report.empty()) << report;

    // The knot it exists to find: two files each including the other's header,
    // one of them by a path from its own folder.
    const std::map<std::string, std::string> knot = {
        {"app/game_app.cpp", "#include \"app/testers/mash_run.hpp\"\n"},
        {"app/game_app.hpp", ""},
        {"app/testers/mash_run.cpp", "#include \"../game_app.hpp\"\n"},
        {"app/testers/mash_run.hpp", ""},
    };
    EXPECT_EQ(mutual_includes(knot),
              std::vector<std::string>{"app/game_app <-> app/testers/mash_run"});
    std::map<std::string, std::string> one_way = knot;
    one_way["app/testers/mash_run.cpp"] = "#include \"app/runner/scenario_file.hpp\"\n";
    EXPECT_TRUE(mutual_includes(one_way).empty());
}

TEST(Layering, JudgesEachIncludeByWhereItLeads) {
    struct Case {
        const char* file;
        const char* line;
        bool refused;
    };
    const Case cases[] = {
        {"engine/content/content_store.cpp", "#include \"backend/headless/headless_backend.hpp\"",
         true},
        {"engine/scene/world.cpp", "#include <backend/sdl/sdl_backend.hpp>", true},
        {"engine/scene/world.cpp", "#include \"../../backend/sdl/sdl_backend.hpp\"", true},
        {"engine/scene/world.cpp", "  #  include \"app/options.hpp\"", true},
        {"platform/script.hpp", "#include \"engine/scene/world.hpp\"", true},
        {"backend/sdl/sdl_audio.cpp", "#include \"app/options.hpp\"", true},
        {"backend/sdl/sdl_audio.cpp", "#include \"game/shell/menu.hpp\"", true},
        {"game/scenes/batter/scene3.cpp", "#include \"engine/scene/world.hpp\"", true},
        {"game/scenes/batter/scene3.cpp", "#include \"backend/headless/headless_backend.hpp\"",
         true},
        {"engine/scene/world.cpp", "#include \"engine/scene/world.hpp\"", false},
        {"engine/scene/world.cpp", "#include \"platform/context.hpp\"", false},
        {"engine/scene/world.cpp", "#include \"engine_access.hpp\"", false},
        {"engine/scene/world.cpp", "#include <algorithm>", false},
        {"engine/scene/world.cpp", "#include <nlohmann/json.hpp>", false},
        {"backend/sdl/sdl_audio.cpp", "#include \"engine/backend.hpp\"", false},
        // The world takes its ad networks through their interface; the simulators
        // know nothing but it.
        {"engine/scene/world.hpp", "#include \"backend/ads_sim/simulated_ads.hpp\"", true},
        {"engine/feedback/idle_hint.cpp", "#include \"../../backend/ads_sim/ad_settings.hpp\"",
         true},
        {"backend/ads_sim/fb_sim.cpp", "#include \"engine/scene/world.hpp\"", true},
        {"backend/ads_sim/fb_sim.cpp", "#include \"backend/headless/headless_backend.hpp\"", true},
        {"backend/ads_sim/fb_sim.cpp", "#include <SDL.h>", true},
        {"backend/ads_sim/fb_sim.cpp", "#include \"platform/ads.hpp\"", false},
        {"backend/sdl/ad_overlay.hpp", "#include \"backend/ads_sim/simulated_ads.hpp\"", false},
        {"app/session/game_session.hpp", "#include \"backend/ads_sim/simulated_ads.hpp\"", false},
        {"app/game_app.cpp", "#include \"backend/headless/headless_backend.hpp\"", false},
        // The app's folders: the runner knows no window, the session no front end,
        // the desktop no tester, and none of them the composition root.
        {"app/runner/headless_runner.cpp", "#include \"app/desktop/desktop_viewer.hpp\"", true},
        {"app/runner/headless_runner.cpp", "#include \"backend/sdl/sdl_backend.hpp\"", true},
        {"app/runner/headless_runner.cpp", "#include <SDL2/SDL.h>", true},
        {"app/runner/headless_runner.cpp", "#include \"app/session/options.hpp\"", true},
        {"app/runner/headless_runner.cpp", "#include \"game/flow/game_manager.hpp\"", true},
        {"app/runner/scenario.cpp", "#include \"../game_app.hpp\"", true},
        {"app/session/game_session.cpp", "#include \"app/desktop/desktop_loop.hpp\"", true},
        {"app/session/game_session.cpp", "#include \"backend/sdl/sdl_backend.hpp\"", true},
        {"app/desktop/desktop_loop.cpp", "#include \"app/testers/mash_run.hpp\"", true},
        {"app/desktop/desktop_loop.cpp", "#include \"app/game_app.hpp\"", true},
        {"app/desktop/desktop_loop.cpp", "#include \"game/flow/game_manager.hpp\"", true},
        {"app/testers/mash_run.cpp", "#include \"app/game_app.hpp\"", true},
        {"app/testers/child_mash.cpp", "#include <SDL.h>", true},
        {"app/runner/headless_runner.cpp", "#include \"app/runner/scenario.hpp\"", false},
        {"app/runner/headless_runner.cpp", "#include \"engine/scene/world.hpp\"", false},
        {"app/desktop/desktop_input.cpp", "#include <SDL.h>", false},
        {"app/desktop/desktop_viewer.cpp", "#include \"app/runner/headless_runner.hpp\"", false},
        {"app/testers/mash_run.cpp", "#include \"app/desktop/desktop_viewer.hpp\"", false},
        {"app/testers/mash_run.cpp", "#include \"game/flow/game_manager.hpp\"", false},
        {"app/game_app.cpp", "#include \"app/testers/mash_run.hpp\"", false},
        {"app/register.cpp", "#include \"game/register_scripts.hpp\"", false},
        {"game/scenes/batter/scene3.cpp", "#include \"game/toolkit/pour.hpp\"", false},
        {"game/scenes/batter/scene3.cpp", "#include \"platform/script.hpp\"", false},
        {"game/scenes/batter/scene3.cpp", "// #include \"engine/scene/world.hpp\" was here", false},
        // The toolkit and the flow know no screen and no scene.
        {"game/toolkit/drag.cpp", "#include \"game/shell/main_scene.hpp\"", true},
        {"game/toolkit/drag.cpp", "#include \"game/scenes/batter/scene3/scene3.hpp\"", true},
        {"game/toolkit/drag.cpp", "#include \"../shell/overlays.hpp\"", true},
        {"game/flow/loading_scene.cpp", "#include \"game/toolkit/completion.hpp\"", true},
        {"game/flow/loading_scene.cpp", "#include \"game/shell/main_scene.hpp\"", true},
        {"game/toolkit/drag.cpp", "#include \"game/flow/game_manager.hpp\"", false},
        {"game/shell/main_scene.cpp", "#include \"game/toolkit/completion.hpp\"", false},
        {"game/scenes/batter/scene3/scene3.cpp", "#include \"game/flow/scene_table.hpp\"", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("// first line\n") + c.line + "\n";
        const auto problems = include_problems(c.file, text);
        EXPECT_EQ(!problems.empty(), c.refused) << c.file << ": " << c.line;
        if (c.refused && !problems.empty()) {
            EXPECT_NE(problems.front().find(std::string(c.file) + ":2: includes"),
                      std::string::npos)
                << problems.front();
        }
    }
}

TEST(Layering, RefusesFilesOutsideTheLayers) {
    // Including platform is open to every layer, so the refusal here comes from the file's own
    // place, not from what it includes.
    EXPECT_FALSE(include_problems("tools/gen.cpp", "#include \"platform/math.hpp\"\n").empty());
    EXPECT_TRUE(include_problems("platform/math.hpp", "#include <cmath>\n").empty());
}

}  // namespace
