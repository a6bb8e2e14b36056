#pragma once
// The most this process image has had resident, in kB (VmHWM; unlike getrusage's
// figure it leaves out the program that exec'd it).

#include <cstdio>
#include <fstream>
#include <string>

inline long peak_resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    long kb = 0;
    while (std::getline(status, line))
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kb) == 1) break;
    return kb;
}
