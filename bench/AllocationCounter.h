// Counts the heap allocations of a benchmark program by replacing the global operator new and
// delete (plain and array forms) with counting ones over malloc and free. Include it in exactly
// one file of a program (each benchmark program is one file). Address-sanitizer builds bring
// their own allocator: there nothing is replaced and the count stays 0.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::size_t> g_allocations{0};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool ALLOCATIONS_COUNTED = false;
#else
inline constexpr bool ALLOCATIONS_COUNTED = true;
#endif

// Allocations so far, from every thread.
inline std::size_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__)
// Out of line: inlined into callers, GCC pairs the malloc with the library's delete and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif
