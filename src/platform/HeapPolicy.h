#pragma once

// How the C library's allocator keeps memory the program has freed.
namespace HeapPolicy {
// Called once at the start of main, before any thread: blocks of a megabyte and more (screen grabs,
// figures, thumbnails, model buffers) are mapped on their own and go back to the system when freed,
// and threads share two arenas instead of one each, so memory freed by the recognition threads does not
// stay with the process.
void apply();
}
