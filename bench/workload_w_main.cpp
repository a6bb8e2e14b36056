// crumb-bench: runs workload W through the engine and prints one result line.
//   crumb-bench [--runs N]   (median of N runs, default 5)

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "workload_w.hpp"

int main(int argc, char** argv) {
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "crumb-bench: unknown option %s (usage: crumb-bench [--runs N])\n",
                         argv[i]);
            return 2;
        }
    }
    std::vector<double> times;
    crumb::bench::WorkloadResult last;
    for (int i = 0; i < runs; ++i) {
        last = crumb::bench::run_workload_w();
        times.push_back(last.ms_per_frame);
    }
    std::sort(times.begin(), times.end());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("W frames=%d ms_per_frame=%.4f enter=%ld restarts=%ld peak_rss_kb=%ld runs=%d\n",
                last.frames, times[times.size() / 2], last.enters, last.restarts, usage.ru_maxrss,
                runs);
    return 0;
}
