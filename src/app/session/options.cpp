/*
 * Turns the command line into an `Options` value and finds the default place for saves. CLI11
 * writes most values straight into the caller's struct while parsing; the window size and the
 * autoplay script are worked out afterwards, once the whole line has been accepted. The validators
 * refuse bad values during the parse, so errors in them come out through the same one-line message
 * and exit status 2 as an unknown option.
 */
#include "app/session/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/runner/scenario.hpp"
#include "app/session/content_root.hpp"
#include "backend/ads_sim/ad_settings.hpp"
#include "engine/log/stream_log.hpp"
#include "engine/output/output_folder.hpp"

namespace crumb {

// Parsing writes into `o` as it goes, so after a non-empty result the struct may be half filled
// and should not be used. Options that were not given keep the defaults from the header.
std::optional<int> parse_options(int argc, char** argv, Options& o) {
    CLI::App app{"Crumb, a cooking game for children: bake a cake shaped like a bed."};
    app.set_version_flag("--version", std::string("crumb ") + CRUMB_VERSION);
    app.footer("\nScenario lines (--script FILE; docs/headless.md):\n" + scenario_lines_usage());
    app.add_flag("--headless", o.headless, "Run with no window and no sound, in fixed steps");
    app.add_option(
        "--content", o.content,
        "Content folder (default: the one installed with the game, PREFIX/share/crumb/content)");
    app.add_option("--scene", o.scene, "First scene (default MainScene11)");
    app.add_option("--scene-number", o.scene_number,
                   "Scene number the loading screen opens next, set before the first scene");
    app.add_option("--fps", o.fps, "Frames per simulated second (default 60)")
        ->check(CLI::Range(1.0, 10000.0));
    app.add_option("--seed", o.seed, "Seed of the random numbers");
    app.add_option("--prefs", o.prefs, "The key-value store file (default: user data directory)");
    // The pointer is kept because `excludes` and `needs` tie options together by pointer; the same
    // goes for `mash` and `fullscreen` below.
    auto* script =
        app.add_option("--script", o.script, "Scenario file to play ('-' for standard input)");
    // Autoplay fills in `o.script` itself after the parse, so a script given by hand would be
    // overwritten without the `excludes`.
    app.add_flag("--autoplay", o.autoplay,
                 "Play the whole game by itself, from the main menu through every scene and "
                 "back (the content's scenarios/full_game.txt), in the window unless --headless")
        ->excludes(script);
    app.add_option("--seconds", o.seconds, "Simulated seconds to run when there is no script")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--trace", o.trace,
                   "Also print engine events: comma list of scene,sound,particle,tween,anim,url,"
                   "ads,mash,hint,tap or all")
        ->check([](const std::string& list) -> std::string {
            // Walks the list item by item and lets empty items pass. For "scene,,tap" the starts
            // are 0, 6 and 7, giving "scene", "" and "tap". A trailing comma leaves `start` equal
            // to the size, where `substr` is still valid and yields one last empty item.
            std::size_t start = 0;
            while (start <= list.size()) {
                auto comma = list.find(',', start);
                auto item = list.substr(start, comma == std::string::npos ? comma : comma - start);
                if (!item.empty() && !StreamLog::known_category(item))
                    return "unknown trace category \"" + item + "\"";
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            return {};
        });
    auto* mash = app.add_option("--mash", o.mash,
                                "After the script (if any), SECONDS of a child's random taps, "
                                "holds, drags and back keys; ends with a summary line")
                     ->check(CLI::Range(0.0, 1e6));
    // `needs` makes this option without --mash a parse error instead of a setting that is quietly
    // ignored.
    app.add_option("--mash-from", o.mash_from,
                   "With --mash and --script: start the mash as soon as the script opens "
                   "this scene")
        ->needs(mash);
    app.add_option("--mash-from-line", o.mash_from_line,
                   "With --mash and --script: start the mash where the script reaches this "
                   "line of its file (the lines before it played, with what they include)")
        ->check(CLI::PositiveNumber)
        ->needs(mash);
    app.add_flag("--mash-stay", o.mash_stay,
                 "With --mash: no back key, more gestures aimed at what the scene asks for; "
                 "the summary says per scene what was touched and whether it led on")
        ->needs(mash);
    app.add_flag("--check-content", o.check_content,
                 "Load every scene and template file, report the first refusal, and exit");
    app.add_flag("--ads-offline", o.ads_offline, "Ad networks: the internet is not reachable");
    app.add_option("--ads-fill", o.ads_fill,
                   "Ad networks that fill requests, e.g. admob=1,fb=0,vidnet=1 (default all)")
        ->check([](const std::string& list) {
            // The list is tried on throwaway settings just to get the error text. It is applied
            // for real in the `GameSession` constructor, once the content's own ad settings have
            // been read.
            AdSimulationSettings scratch;
            return apply_fill_list(list, scratch);
        });
    app.add_option("--ads-latency", o.ads_latency,
                   "Seconds an ad network takes to answer a request (default 0.5)")
        ->check(CLI::Range(0.0, 3600.0));
    app.add_option("--ads-result", o.ads_result,
                   "What a shown ad video reports: finished (default), skipped or failed")
        ->check(CLI::IsMember({"finished", "skipped", "failed"}));
    app.add_flag("--parental-gate", o.parental_gate,
                 "Hold outbound addresses behind the parental gate, as the window does");
    app.add_option("--lang", o.lang,
                   "Language of the parental gate's words, e.g. de or pt_BR (default: the "
                   "system's, from LANGUAGE, LC_ALL, LC_MESSAGES or LANG; English when the "
                   "game does not speak it)");
    app.add_flag("--ads-click", o.ads_click,
                 "Every ad reports one click as it shows, as if tapped (nothing opens)");
    app.add_flag("--render", o.render,
                 "With --headless: draw the frames offscreen, so pictures can be saved");
    auto* fullscreen = app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    app.add_flag("--windowed", o.windowed, "Open a window (the default)")->excludes(fullscreen);
    app.add_flag("--mute", o.mute, "Start with all sound muted (M toggles it)");
    // CLI11 takes an empty string from a validator as acceptance and other text as the error
    // message. Refusing the name here stops a bad picture path before the run starts, not after
    // its frames have been played.
    auto below_output = [](const std::string& name) -> std::string {
        auto refused = OutputFolder::refusal(name);
        return refused ? *refused + ": pictures go below the output folder (--shots DIR)" : "";
    };
    app.add_option("--screenshot", o.screenshot,
                   "Save a PNG of the frame after --seconds seconds, then exit; FILE is below "
                   "the --shots folder")
        ->check(below_output);
    app.add_option("--shots", o.shots,
                   "The folder that pictures (--screenshot, a scenario's shot lines) are saved "
                   "below (default: the working folder)");
    // Has to live until `parse` returns, because the option holds a reference to it.
    std::string size;
    app.add_option("--size", size, "Window size in pixels, WxH (default 1200x800)")
        ->check([](const std::string& text) -> std::string {
            // The extra `%c` catches trailing text: "1200x800" converts two fields and passes,
            // "1200x800px" converts three and "1200" one, so both are refused.
            int w = 0, h = 0;
            char rest = 0;
            if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 16 || h < 16)
                return "size must be WIDTHxHEIGHT, at least 16x16";
            return {};
        });
    app.add_flag("--stats", o.stats,
                 "Print the time to the first frame, frame rate, CPU per frame and memory");
    app.add_option("--probe", o.probe_fd,
                   "In the window: answer queries about the running game (scene, time, window, "
                   "where NAME, point X Y), one a line, on file descriptor FD (docs/hands.md)")
        ->check(CLI::NonNegativeNumber)
        ->type_name("FD");
    try {
        app.parse(argc, argv);
        // The check above has already accepted the text, so both fields convert. With no --size
        // the 1200 by 800 defaults stay.
        if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &o.width, &o.height);
        // Needs the parsed --content, so it waits until after the parse. `o.content` itself stays
        // empty when it was not given.
        if (o.autoplay)
            o.script = (o.content.empty() ? bundled_content().string() : o.content) +
                       "/scenarios/full_game.txt";
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are exceptions derived from `ParseError` in CLI11. Their
        // handlers must stand before the general one, or asking for help would print an error and
        // return 2.
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string msg = e.what();
        std::cerr << "crumb: " << msg << " (see crumb --help)\n";
        return 2;
    }
    // An empty optional tells the caller to go on with the run; zero would mean stop with success.
    return std::nullopt;
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME=/home/kid
// the base is /home/kid/.local/share; with neither usable, saves go below the working folder.
std::string default_prefs_path() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/CrumbStudio/Crumb/prefs.json";
}

}  // namespace crumb
