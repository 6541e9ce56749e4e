#pragma once

// Counts heap allocations in a benchmark by replacing the global operator new and delete.
// The replacements are definitions, so exactly one translation unit of a binary may include
// this header: each benchmark binary is built from its one bench/*.cpp, and that file does.
// Every form is replaced together (the nothrow ones too, which the standard library and GL
// drivers use), so memory from any new goes back through the matching delete; a partial set
// mixes allocators under AddressSanitizer.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace sk::bench {

namespace detail {
inline std::atomic<long long> allocations{0};
} // namespace detail

// Allocations made through operator new since the program started.
inline long long AllocationCount() { return detail::allocations.load(std::memory_order_relaxed); }

// Allocations per frame; 0 when no frame ran.
inline double AllocationsPerFrame(long long allocations, long long frames) {
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

// Runs frame once per benchmark iteration and reports the heap allocations the frames made,
// on average, as the counter allocs_per_frame (the goal is 0).
template <class Frame>
void CountAllocationsPerFrame(benchmark::State& state, Frame&& frame) {
    const long long before = AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] = AllocationsPerFrame(AllocationCount() - before, frames);
}

} // namespace sk::bench

// The replacements pair malloc with free; GCC cannot see that and warns wrongly.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    sk::bench::detail::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    sk::bench::detail::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
