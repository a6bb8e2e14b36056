// crumb-w: workload W through the engine, from an executable linked with the
// engine core alone, so its memory is the engine's own (docs/performance.md).
//   crumb-w [--runs N]
// One line: the median time a frame, the counts, the peak resident memory and
// where it lies (this executable's pages, shared libraries', the heap in use as
// the last run ends).

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "peak_resident.hpp"

#include "workload_w.hpp"

namespace {

struct Mapped {
    long binary_kb = 0;
    long libraries_kb = 0;
};

// Resident pages of this executable's file and of the shared libraries.
Mapped mapped_files() {
    Mapped out;
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string exe = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : "";
    std::ifstream smaps("/proc/self/smaps");
    std::string line, path;
    while (std::getline(smaps, line)) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld kB", &kb) == 1) {
            if (!exe.empty() && path == exe)
                out.binary_kb += kb;
            else if (path.find(".so") != std::string::npos)
                out.libraries_kb += kb;
            continue;
        }
        // A mapping's first line: range, perms, offset, device, inode, then the path.
        std::istringstream head(line);
        std::string range, perms, offset, device, inode;
        if (!(head >> range >> perms >> offset >> device >> inode) || range.back() == ':') continue;
        path.clear();
        head >> path;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: crumb-w [--runs N]\n");
        return 2;
    }
    std::vector<double> times;
    crumb::bench::WorkloadResult last;
    std::size_t heap = 0;
    for (int i = 0; i < runs; ++i) {
        crumb::bench::Workload w;
        for (int f = 0; f < 3000; ++f) w.frame();
        last = w.result();
        times.push_back(last.ms_per_frame);
        struct mallinfo2 info = mallinfo2();
        heap = std::max(heap, info.uordblks + info.hblkhd);
    }
    std::sort(times.begin(), times.end());
    const Mapped mapped = mapped_files();
    std::printf(
        "W frames=%d ms_per_frame=%.4f enter=%ld restarts=%ld peak_rss_kb=%ld runs=%d "
        "heap_kb=%zu binary_kb=%ld libraries_kb=%ld\n",
        last.frames, times[times.size() / 2], last.enters, last.restarts, peak_resident_kb(), runs,
        heap / 1024, mapped.binary_kb, mapped.libraries_kb);
    return 0;
}
