#pragma once

// Replaces the global allocation functions with ones that count, so a benchmark can report
// heap allocations per operation. Include it in exactly one source file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace tarnwick {

inline std::atomic<long> heapAllocations{0};

// Allocations made so far by this program.
inline long HeapAllocations() {
    return heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace tarnwick

// All kept out of line: inlined into one another, GCC would pair malloc() and free() across
// them and warn of mismatched allocation functions.
[[gnu::noinline]] void* operator new(std::size_t size) {
    tarnwick::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The standard library's temporary buffers use this one; it must pair with the free below.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    tarnwick::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
