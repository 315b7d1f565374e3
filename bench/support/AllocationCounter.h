#pragma once
// Counts heap allocations made by the whole program while counting is on. Include this header in
// exactly one source file of a benchmark program: it replaces the global operator new.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<bool> g_countAllocations{false};
inline std::atomic<std::size_t> g_allocations{0};

// Counts the allocations made between construction and Stop() (or destruction).
class AllocationScope {
public:
  AllocationScope() : m_start(g_allocations.load()) { g_countAllocations = true; }
  ~AllocationScope() { g_countAllocations = false; }
  std::size_t Stop() {
    g_countAllocations = false;
    return g_allocations.load() - m_start;
  }

private:
  std::size_t m_start;
};

inline void* CountedAllocate(std::size_t size) {
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace bench_support

void* operator new(std::size_t size) { return bench_support::CountedAllocate(size); }
void* operator new[](std::size_t size) { return bench_support::CountedAllocate(size); }
// The library's nothrow forms (std::stable_sort's buffer) must come from the same heap as the deletes below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (bench_support::g_countAllocations.load(std::memory_order_relaxed)) bench_support::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
