#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>
inline void vtrace(const char* what) {
    static FILE* f = [] { const char* p = getenv("VORN_TRACE"); return p ? fopen(p, "a") : nullptr; }();
    if (!f) return;
    timespec ts; clock_gettime(CLOCK_MONOTONIC, &ts);
    fprintf(f, "%lld.%06ld %d %s\n", (long long)ts.tv_sec, ts.tv_nsec / 1000, getpid(), what);
    fflush(f);
}
