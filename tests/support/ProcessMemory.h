#pragma once

// The process's own memory as Linux reports it, for soaks and benchmarks that watch it stay flat.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace process_memory {

// Resident bytes now (/proc/self/statm); 0 when it cannot be read.
inline std::uint64_t ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%llu %llu", &size, &resident) == 2;
    std::fclose(f);
    return read ? resident * std::uint64_t(sysconf(_SC_PAGESIZE)) : 0;
}

// The highest resident bytes so far (VmHWM in /proc/self/status); 0 when it cannot be read.
inline std::uint64_t PeakResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    unsigned long long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0 && std::sscanf(line + 6, "%llu", &kib) == 1) break;
    std::fclose(f);
    return std::uint64_t(kib) * 1024u;
}

}  // namespace process_memory
