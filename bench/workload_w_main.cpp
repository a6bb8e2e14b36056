// crumb-bench: the game's benchmarks, one result line each (docs/performance.md).
//   crumb-bench [--runs N]                 workload W through the engine (median of N runs),
//                                          run by crumb-w, which links the engine core alone
//   crumb-bench --draw SCENE [SECONDS]     our drawing against a plain SDL2 replay
//       [--size WxH] [--window] [--idle] [--script FILE] [--shot FILE]
//   crumb-bench --game [FILE] [--runs N]   a whole headless game (default 3 runs)
//   crumb-bench --startup [--runs N]       process start to first frame (default 9 runs)
//   crumb-bench --memory [FILE] [--every N]  memory in a window against a bare SDL2 one

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draw_bench.hpp"
#include "game_bench.hpp"
#include "memory_bench.hpp"
#include "startup_bench.hpp"

namespace {

int usage(const char* problem) {
    std::fprintf(stderr,
                 "crumb-bench: %s\nusage: crumb-bench [--runs N]\n"
                 "       crumb-bench --draw SCENE [SECONDS] [--size WxH] [--window] [--idle] "
                 "[--script FILE] [--shot FILE]\n"
                 "       crumb-bench --game [FILE] [--runs N]\n"
                 "       crumb-bench --startup [--runs N]\n"
                 "       crumb-bench --memory [FILE] [--every N]\n",
                 problem);
    return 2;
}

bool is_number(const char* s) {
    char* end = nullptr;
    std::strtod(s, &end);
    return end != s && *end == '\0';
}

// W's memory is the engine's own only in an executable without the window's
// libraries, so W runs in crumb-w.
int workload_w(char** argv) {
    argv[0] = const_cast<char*>(CRUMB_W_BINARY);
    execv(CRUMB_W_BINARY, argv);
    std::fprintf(stderr, "crumb-bench: cannot start %s: %s\n", CRUMB_W_BINARY,
                 std::strerror(errno));
    return 1;
}

int draw(int argc, char** argv, int i) {
    crumb::bench::DrawBenchConfig c;
    if (i >= argc) return usage("--draw needs a scene name");
    c.scene = argv[i++];
    if (i < argc && is_number(argv[i])) c.seconds = std::atof(argv[i++]);
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--window") {
            c.window = true;
        } else if (a == "--idle") {
            c.idle = true;
        } else if (a == "--size" && has_value &&
                   std::sscanf(argv[i + 1], "%dx%d", &c.width, &c.height) == 2) {
            ++i;
        } else if (a == "--script" && has_value) {
            c.script = argv[++i];
        } else if (a == "--shot" && has_value) {
            c.shot = argv[++i];
        } else {
            return usage(("unknown or incomplete option " + a).c_str());
        }
    }
    if (!(c.seconds > 0) || c.width < 16 || c.height < 16) return usage("bad seconds or size");
    return crumb::bench::run_draw_bench(c);
}

// A scenario file (default: the whole game) and one counted option after the
// command's word; false after a usage line for anything else.
bool script_and_count(int argc, char** argv, int i, const char* option, std::string& script,
                      int& count) {
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == option && i + 1 < argc) {
            count = std::max(1, std::atoi(argv[++i]));
        } else if (script.empty() && a.rfind("--", 0) != 0) {
            script = a;
        } else {
            usage(("unknown or incomplete option " + a).c_str());
            return false;
        }
    }
    if (script.empty()) script = crumb::bench::default_game_scenario();
    return true;
}

int memory(int argc, char** argv, int i, const char* self) {
    std::string script;
    int every = 1;
    if (!script_and_count(argc, argv, i, "--every", script, every)) return 2;
    return crumb::bench::run_memory_bench(script, every, self);
}

int game(int argc, char** argv, int i) {
    std::string script;
    int runs = 3;
    if (!script_and_count(argc, argv, i, "--runs", script, runs)) return 2;
    return crumb::bench::run_game_bench(script, runs);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--draw") == 0) return draw(argc, argv, i + 1);
        if (std::strcmp(argv[i], "--game") == 0) return game(argc, argv, i + 1);
        if (std::strcmp(argv[i], "--memory") == 0) return memory(argc, argv, i + 1, argv[0]);
        if (std::strcmp(argv[i], "--bare-window") == 0 && i + 5 < argc)
            return crumb::bench::run_bare_window(std::atol(argv[i + 1]), std::atol(argv[i + 2]),
                                                 std::atol(argv[i + 3]), std::atoi(argv[i + 4]),
                                                 std::atoi(argv[i + 5]));
        if (std::strcmp(argv[i], "--startup") == 0) {
            int n = 9;
            if (i + 2 < argc && std::strcmp(argv[i + 1], "--runs") == 0)
                n = std::max(1, std::atoi(argv[i + 2]));
            else if (i + 1 < argc)
                return usage((std::string("unknown option ") + argv[i + 1]).c_str());
            return crumb::bench::run_startup_bench(n);
        }
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            ++i;
        else
            return usage((std::string("unknown option ") + argv[i]).c_str());
    }
    return workload_w(argv);
}
