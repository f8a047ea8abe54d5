/*
 * Replaces the global allocation operators with ones over malloc and free that refuse requests
 * from a set size upwards. The scoped object and the operators meet only in two thread-local
 * variables, so other threads allocate as usual. Where the address sanitizer is found, the
 * operators are not compiled in and the object merely sets the variables.
 */
#include "tests/support/failingallocation.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define DE_TEST_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DE_TEST_OWN_ALLOCATOR 0
#endif
#endif
#ifndef DE_TEST_OWN_ALLOCATOR
#define DE_TEST_OWN_ALLOCATOR 1
#endif

namespace {

// Zero means no refusal; with 1000, a request for 999 bytes passes and one for 1000 throws.
thread_local std::size_t t_refuseFrom = 0;
thread_local int t_refused = 0;

} // namespace

#if DE_TEST_OWN_ALLOCATOR
void* operator new(std::size_t size)
{
    if (t_refuseFrom != 0 && size >= t_refuseFrom) {
        ++t_refused;
        throw std::bad_alloc();
    }
    // malloc may return null for zero bytes, which would pass for exhausted memory here.
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
#endif

namespace detest {

ScopedAllocationFailure::ScopedAllocationFailure(std::size_t fromBytes)
{
    t_refuseFrom = fromBytes;
    t_refused = 0;
}

ScopedAllocationFailure::~ScopedAllocationFailure()
{
    t_refuseFrom = 0;
}

bool ScopedAllocationFailure::Supported()
{
    return DE_TEST_OWN_ALLOCATOR != 0;
}

int ScopedAllocationFailure::Refused() const
{
    return t_refused;
}

} // namespace detest
