#include "engine/compiler_pages.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

struct Range {
    uintptr_t begin, end;
};

// The compiler library's code: mapped read and execute, never written.
std::vector<Range> compiler_code() {
    std::vector<Range> out;
    FILE* f = std::fopen("/proc/self/maps", "re");
    if (!f) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        unsigned long b = 0, e = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s", &b, &e, perms) != 3 || std::strcmp(perms, "r-xp") != 0) continue;
        const char* path = std::strchr(line, '/');
        const char* name = path ? std::strrchr(path, '/') + 1 : nullptr;
        if (name && std::strncmp(name, "libLLVM", 7) == 0) out.push_back({b, e});
    }
    std::fclose(f);
    return out;
}

}  // namespace

void release_compiler_pages() {
    // Found once: the driver loads its compiler with the GL context and keeps it to the end.
    static const std::vector<Range> code = compiler_code();
    for (const Range& r : code) madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED);
}

}  // namespace engine
