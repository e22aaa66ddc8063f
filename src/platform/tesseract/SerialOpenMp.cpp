#include "platform/tesseract/SerialOpenMp.h"

namespace {
// The sections of the region running on this thread: the next to hand out, and how many there are.
thread_local unsigned nextSection = 0, sections = 0;
}

extern "C" {
// Loop bounds come from omp_get_num_threads() and omp_get_thread_num(), which outside a team report
// one thread, number 0: the body runs the whole loop.
void GOMP_parallel(void (*fn)(void*), void* data, unsigned, unsigned) { fn(data); }

void GOMP_parallel_sections(void (*fn)(void*), void* data, unsigned, unsigned count, unsigned) {
    // A region may open inside another one's section.
    const unsigned outerNext = nextSection, outerCount = sections;
    nextSection = 1;
    sections = count;
    fn(data);
    nextSection = outerNext;
    sections = outerCount;
}

// Sections are numbered from 1; 0 ends the region's loop.
unsigned GOMP_sections_next() { return nextSection >= 1 && nextSection <= sections ? nextSection++ : 0; }

void GOMP_sections_end_nowait() {}
}
