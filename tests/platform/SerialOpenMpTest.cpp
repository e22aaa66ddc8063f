#include "platform/tesseract/SerialOpenMp.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <thread>
#include <vector>

namespace {
using Parallel = void (*)(void (*)(void*), void*, unsigned, unsigned);
using ParallelSections = void (*)(void (*)(void*), void*, unsigned, unsigned, unsigned);

struct Region {
    std::thread::id thread;
    std::vector<unsigned> sections;
    std::vector<unsigned> inner;  // sections of a region opened inside section 2
};

// The shape the compiler gives the body of a parallel sections region: ask for sections until none is left.
void sectionsBody(void* data) {
    auto& run = *static_cast<Region*>(data);
    run.thread = std::this_thread::get_id();
    for (unsigned s = GOMP_sections_next(); s != 0; s = GOMP_sections_next()) {
        run.sections.push_back(s);
        if (s == 2) {
            Region inner;
            GOMP_parallel_sections([](void* d) {
                auto& r = *static_cast<Region*>(d);
                for (unsigned k = GOMP_sections_next(); k != 0; k = GOMP_sections_next()) r.sections.push_back(k);
                GOMP_sections_end_nowait();
            }, &inner, 4, 3, 0);
            run.inner = inner.sections;
        }
    }
    GOMP_sections_end_nowait();
}
}

// The recognition library finds its OpenMP entry points by name in the whole process, as dlsym does here:
// they must be these, or every time step of its networks goes through the runtime's teams again.
TEST(SerialOpenMp, TheLibraryFindsTheseEntryPointsAndRegionsRunOnTheCallingThread) {
    const auto parallel = reinterpret_cast<Parallel>(dlsym(RTLD_DEFAULT, "GOMP_parallel"));
    const auto sections = reinterpret_cast<ParallelSections>(dlsym(RTLD_DEFAULT, "GOMP_parallel_sections"));
    ASSERT_EQ(parallel, &GOMP_parallel);
    ASSERT_EQ(sections, &GOMP_parallel_sections);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "GOMP_sections_next"), reinterpret_cast<void*>(&GOMP_sections_next));

    std::vector<std::thread::id> ran;
    parallel([](void* d) { static_cast<std::vector<std::thread::id>*>(d)->push_back(std::this_thread::get_id()); },
             &ran, 4, 0);
    EXPECT_EQ(ran, std::vector{std::this_thread::get_id()});

    // Every section once, in order; one opened inside another runs its own and leaves the outer's count.
    Region run;
    sections(&sectionsBody, &run, 4, 4, 0);
    EXPECT_EQ(run.thread, std::this_thread::get_id());
    EXPECT_EQ(run.sections, (std::vector<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(run.inner, (std::vector<unsigned>{1, 2, 3}));
    // Outside a region there is nothing to hand out.
    EXPECT_EQ(GOMP_sections_next(), 0u);
}
