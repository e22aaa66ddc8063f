#pragma once

// The recognition library opens an OpenMP team for each time step of every network layer. Its engines
// already run one per band thread, so a team can only hold its calling thread, yet the runtime still
// builds one and wakes its barrier with a system call each time: a tenth of a dense picture's time.
// These entry points take the runtime's place and run each region directly on the calling thread. The
// library uses no other OpenMP constructs (combined parallel loops and parallel sections, no barriers).
extern "C" {
void GOMP_parallel(void (*fn)(void*), void* data, unsigned threads, unsigned flags);
void GOMP_parallel_sections(void (*fn)(void*), void* data, unsigned threads, unsigned count, unsigned flags);
unsigned GOMP_sections_next();
void GOMP_sections_end_nowait();
}
