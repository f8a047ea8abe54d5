#pragma once
// Runs a piece of a test as if memory had run out: while the object lives,
// every allocation of this thread of at least fromBytes throws
// std::bad_alloc; smaller ones go on. The address sanitizer keeps the
// allocator to itself, so there nothing fails: a test asks Supported() and
// skips.
#include <cstddef>

namespace detest {

class ScopedAllocationFailure
{
  public:
    explicit ScopedAllocationFailure(std::size_t fromBytes);
    ~ScopedAllocationFailure();
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

    static bool Supported();
    // The allocations refused so far.
    int Refused() const;
};

} // namespace detest
