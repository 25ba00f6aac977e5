#pragma once
// What the benchmarks count beside time: heap allocations (the counting allocator lives in
// scene_bench.cpp) and the process's resident memory.
#include <cstdio>
#include <cstring>

namespace bench {

long allocations();

// Resident memory now and at its peak, from /proc/self/status.
inline double status_mib(const char* key) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0) {
            std::sscanf(line + n, " %lf", &kb);
            break;
        }
    std::fclose(f);
    return kb / 1024;
}
inline double rss_mib() { return status_mib("VmRSS:"); }
inline double peak_rss_mib() { return status_mib("VmHWM:"); }

}  // namespace bench
