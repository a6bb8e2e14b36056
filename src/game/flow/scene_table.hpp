#pragma once
// The fixed order of the game's scenes: a number for each, 0 being the main menu.

#include <array>
#include <optional>
#include <string_view>

namespace scene_table {

inline constexpr std::array<std::string_view, 12> kScenes = {
    "MainScene11", "SelectionScene", "Scene3",  "Scene3.1", "Scene4", "Scene4_1",
    "Scene5",      "Scene6",         "Scene66", "Scene7",   "Scene8", "Scene10",
};

// The number of a scene in the table, -1 for a name it does not hold.
constexpr int number_of(std::string_view name) {
    for (std::size_t i = 0; i < kScenes.size(); ++i)
        if (kScenes[i] == name) return static_cast<int>(i);
    return -1;
}

inline std::optional<std::string_view> scene_for(int number) {
    if (number < 0 || number >= static_cast<int>(kScenes.size())) return std::nullopt;
    return kScenes[static_cast<std::size_t>(number)];
}

}  // namespace scene_table
