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
        {"app", {"platform", "engine", "backend", "app", "game"}},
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
        for (auto& p : include_problems(fs::relative(entry.path(), src), text.str()))
            problems.push_back(p);
    }
    EXPECT_GT(files, 0);
    std::string report;
    for (auto& p : problems) report += p + "\n";
    EXPECT_TRUE(problems.empty()) << report;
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
        {"app/game_app.cpp", "#include \"backend/headless/headless_backend.hpp\"", false},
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
    EXPECT_FALSE(include_problems("tools/gen.cpp", "#include \"platform/math.hpp\"\n").empty());
    EXPECT_TRUE(include_problems("platform/math.hpp", "#include <cmath>\n").empty());
}

}  // namespace
