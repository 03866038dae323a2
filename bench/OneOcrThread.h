// Tesseract's OpenMP runtime reads OMP_THREAD_LIMIT once, as the process
// loads and before main runs, so setting it in main is too late: without the
// limit in its environment a benchmark starts itself again with it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vido::bench {

inline void restartWithOneOcrThread(char** argv)
{
    const char* limit = std::getenv("OMP_THREAD_LIMIT");
    if (limit && std::strcmp(limit, "1") == 0)
        return;
    setenv("OMP_THREAD_LIMIT", "1", 1);
    // By its own path, not /proc/self/exe, so that it keeps its name.
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        path[length] = '\0';
        execv(path, argv);
    }
    std::perror("OMP_THREAD_LIMIT=1");
    std::exit(1);
}

} // namespace vido::bench
