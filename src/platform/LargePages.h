#pragma once
#include <cstddef>

// Memory for one large buffer that lives briefly (a screenshot's rows while it is shrunk), mapped on
// its own and given back whole when it goes. Asked for in 2 MB pages where the system gives them:
// first touching 14 MB in 4 KB pages is 3,500 faults, which under a hypervisor cost more than the
// decode itself. Contents start zeroed.
class LargePages {
public:
    explicit LargePages(std::size_t bytes);
    ~LargePages();
    LargePages(const LargePages&) = delete;
    LargePages& operator=(const LargePages&) = delete;

    // Null when the system refused the memory.
    unsigned char* data() const { return data_; }

private:
    void* mapped_ = nullptr;
    std::size_t span_ = 0;
    unsigned char* data_ = nullptr;
};
