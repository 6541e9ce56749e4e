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
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace sk::bench {

namespace detail {
inline std::atomic<long long> allocations{0};
inline std::atomic<bool> tracing{false};
inline thread_local bool inTrace = false;

// Counts one allocation; while tracing, writes its size and call stack to standard error.
inline void Count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (!tracing.load(std::memory_order_relaxed) || inTrace) return;
    inTrace = true;  // backtrace may allocate the first time
    void* frames[32];
    const int depth = backtrace(frames, 32);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (length > 0) (void)!write(2, line, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, depth, 2);
    inTrace = false;
}
} // namespace detail

// Allocations made through operator new since the program started.
inline long long AllocationCount() { return detail::allocations.load(std::memory_order_relaxed); }

// Allocations per frame; 0 when no frame ran.
inline double AllocationsPerFrame(long long allocations, long long frames) {
    return frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}

// While alive, and only when the environment sets SK_ALLOC_TRACE, writes the call stack of
// every allocation to standard error (name the binary's offsets with addr2line -f -C -e).
class AllocationTrace {
public:
    AllocationTrace() : _on(std::getenv("SK_ALLOC_TRACE") != nullptr) {
        if (_on) detail::tracing.store(true, std::memory_order_relaxed);
    }
    ~AllocationTrace() {
        if (_on) detail::tracing.store(false, std::memory_order_relaxed);
    }
    AllocationTrace(const AllocationTrace&) = delete;
    AllocationTrace& operator=(const AllocationTrace&) = delete;

private:
    bool _on;
};

// Runs frame once per benchmark iteration and reports the heap allocations the frames made,
// on average, as the counter allocs_per_frame (the goal is 0); traced under SK_ALLOC_TRACE.
template <class Frame>
void CountAllocationsPerFrame(benchmark::State& state, Frame&& frame) {
    const long long before = AllocationCount();
    long long frames = 0;
    const AllocationTrace trace;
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
    sk::bench::detail::Count(size);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    sk::bench::detail::Count(size);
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
