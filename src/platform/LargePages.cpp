#include "platform/LargePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace {
constexpr std::size_t largePage = std::size_t(2) << 20;
}

LargePages::LargePages(std::size_t bytes) {
    // A page more than asked for, so that the block can start on a large page's edge.
    span_ = (bytes + largePage - 1) / largePage * largePage + largePage;
    void* at = mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return;
    mapped_ = at;
    const auto aligned = (reinterpret_cast<std::uintptr_t>(at) + largePage - 1) & ~std::uintptr_t(largePage - 1);
    data_ = reinterpret_cast<unsigned char*>(aligned);
    madvise(data_, span_ - largePage, MADV_HUGEPAGE);  // a hint: without it the pages are small
}

LargePages::~LargePages() {
    if (mapped_) munmap(mapped_, span_);
}
