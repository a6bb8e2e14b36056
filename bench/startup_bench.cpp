/*
 * Launches the game as a child process again and again and times how soon it shows a frame.
 * start() runs the program once, discarding standard output and collecting standard error through
 * a pipe, and first_frame_ms() picks the game's own timing out of that text. run_startup_bench()
 * times bare --version runs first, then the runs of each mode, and adds the two medians so that
 * the total also covers the time before main.
 */
#include "startup_bench.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace crumb::bench {

namespace {

struct Started {
    double wall_ms = 0;  // from the spawn to the process's exit
    std::string err;     // what it wrote to standard error
    // The raw status from waitpid, not an exit code; it stays -1 if the process could not be
    // started.
    int status = -1;
};

// Runs the game with `args` and the environment plus `extra` (NAME=VALUE).
Started start(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
    std::vector<std::string> env_strings(extra);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // Comparing up to and including the "=" keeps PATH from matching an override of PATHS. An
        // inherited entry is dropped if an override has its name, so the child does not see both
        // values.
        bool overridden = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
            return x.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!overridden) env_strings.push_back(entry);
    }
    // These pointers lead into the string vectors, so each list is filled only once its strings
    // are complete: a later push_back could move them. Both lists must end in a null pointer.
    std::vector<char*> env, argv;
    for (std::string& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);
    std::string binary = CRUMB_BINARY;
    std::vector<std::string> arg_strings{binary};
    arg_strings.insert(arg_strings.end(), args.begin(), args.end());
    for (std::string& s : arg_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    Started out;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed before reading, or read() would never report the end
    // of the file and the loop would hang.
    close(pipe_fds[1]);
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
            out.err.append(buffer, static_cast<std::size_t>(n));
        // Waiting comes after the pipe is drained: a child that had filled the pipe would block on
        // its write while the parent waited for its exit.
        waitpid(pid, &out.status, 0);
    }
    close(pipe_fds[0]);
    out.wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return out;
}

std::optional<double> first_frame_ms(const std::string& err) {
    const std::string mark = "first frame ";
    auto at = err.find(mark);
    if (at == std::string::npos) return std::nullopt;
    return std::atof(err.c_str() + at + mark.size());
}

// Takes the element at size / 2 without averaging: the fifth of nine values, the third of four. An
// empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int run_startup_bench(int runs) {
    const std::string prefs = (std::filesystem::temp_directory_path() /
                               ("crumb-bench-start-" + std::to_string(getpid()) + ".json"))
                                  .string();
    // From the spawn to main: loading the program and its libraries, and its exit
    // (a --version run does nothing else), so the sum below errs on the long side.
    std::vector<double> to_main;
    for (int i = 0; i < runs; ++i) to_main.push_back(start({"--version"}, {}).wall_ms);

    struct Mode {
        const char* name;
        std::vector<std::string> env;
    };
    std::vector<Mode> modes{{"offscreen",
                             {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                              "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"}}};
    // The window mode goes first and adds nothing to the inherited environment.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        modes.insert(modes.begin(), {"window", {}});
    int status = 0;
    for (const Mode& mode : modes) {
        std::vector<double> first, whole;
        for (int i = 0; i < runs; ++i) {
            Started s = start({"--seconds", "0", "--stats", "--prefs", prefs}, mode.env);
            auto ms = first_frame_ms(s.err);
            if (!ms) {
                std::fprintf(stderr, "crumb-bench: the game showed no frame (%s): %s\n", mode.name,
                             s.err.c_str());
                // One run without a frame ends this mode and makes the result 1. Runs gathered
                // before it are still printed, and runs= tells how many there were.
                status = 1;
                break;
            }
            first.push_back(*ms);
            whole.push_back(s.wall_ms);
        }
        // With no values there is no line to print, and the min_element below would dereference
        // the end.
        if (first.empty()) continue;
        std::printf(
            "startup mode=%s runs=%zu first_frame_ms=%.0f to_main_ms=%.1f total_ms=%.0f "
            "fastest_ms=%.0f slowest_ms=%.0f run_and_exit_ms=%.0f\n",
            mode.name, first.size(), median(first), median(to_main),
            median(first) + median(to_main), *std::min_element(first.begin(), first.end()),
            *std::max_element(first.begin(), first.end()), median(whole));
    }
    std::filesystem::remove(prefs);
    return status;
}

}  // namespace crumb::bench
