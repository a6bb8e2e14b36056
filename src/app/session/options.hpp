#pragma once
#include <optional>
#include <string>

namespace crumb {

struct Options {
    bool headless = false;
    std::string content;  // empty: the bundled content
    std::string scene = "MainScene11";
    std::optional<int> scene_number;
    double fps = 60;
    unsigned seed = 1;
    std::string prefs;  // empty: the user's data directory
    std::string script;
    // Plays the whole game by itself (the content's scenarios/full_game.txt).
    bool autoplay = false;
    std::optional<double> seconds;
    std::string trace;
    bool check_content = false;
    std::optional<double> mash;         // seconds of a child's random input (after the script)
    std::string mash_from;              // the mash starts when the script opens this scene
    std::optional<int> mash_from_line;  // ... or when it reaches this line of its file
    bool mash_stay = false;             // the mash stays in the scene: no back key
    // The simulated ad networks (docs/ads.md); unset keeps the settings file's value.
    bool ads_offline = false;
    std::string ads_fill;
    std::optional<double> ads_latency;
    std::string ads_result;
    // Outbound addresses wait behind the parental gate (always so in a player's
    // window; headless and scripted runs only when asked).
    bool parental_gate = false;
    bool ads_click = false;  // every shown ad reports one click
    // The language of the parental gate's words; empty: the system's.
    std::string lang;
    // The window and its pictures.
    bool render = false;  // with --headless: draw every frame offscreen, for shots
    bool fullscreen = false;
    bool windowed = false;
    bool mute = false;
    std::string screenshot;  // a PNG of the frame after --seconds, then exit
    std::string shots;       // pictures are saved below this folder (empty: the working one)
    int width = 1200, height = 800;
    bool stats = false;
    // In the window: queries about the running game answered on this descriptor.
    std::optional<int> probe_fd;
};

// Parses the command line. Returns the exit status when the program should stop at
// once (help, version: 0; a bad option: 2, after one line on stderr).
std::optional<int> parse_options(int argc, char** argv, Options& out);

// Where saves live when --prefs is not given: $XDG_DATA_HOME (or ~/.local/share)
// /CrumbStudio/Crumb/prefs.json, the same place the desktop build uses.
std::string default_prefs_path();

}  // namespace crumb
