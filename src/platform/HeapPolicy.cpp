#include "platform/HeapPolicy.h"

#include <malloc.h>

namespace HeapPolicy {
void apply() {
    // A fixed threshold also stops the allocator from raising it after each large free, which is what
    // let freed screen-sized buffers pile up in the heap.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    mallopt(M_ARENA_MAX, 2);
}
}
