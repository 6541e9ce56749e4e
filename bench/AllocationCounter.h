#pragma once

// Replaces every global operator new and delete of a benchmark binary to count heap
// allocations. Include it in the one source file of a benchmark. All forms are replaced
// together, so memory from any new (the nothrow forms too, which the standard library and
// drivers use) goes back through the matching delete; a partial set mixes allocators
// under AddressSanitizer.

#include <atomic>
#include <cstdlib>
#include <new>

namespace sk::bench {

// Allocations made through operator new since the program started.
inline std::atomic<long long> allocations{0};

} // namespace sk::bench

// GCC pairs malloc with free across the replaced operators and warns wrongly.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    sk::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    sk::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
