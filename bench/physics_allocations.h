#pragma once
// Counts heap allocations for the physics benchmarks: replaces the global operator new (include in
// exactly one source file of a benchmark program) and adds the blocks Bullet takes through its own
// allocator, which operator new never sees.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/physics/PhysicsWorld.h"

namespace {
std::uint64_t g_newCalls = 0;  // calls of the replaced operator new

void* Allocate(std::size_t size) {
  ++g_newCalls;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  ++g_newCalls;
  const auto align = static_cast<std::size_t>(alignment);
  if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace physics_bench {
// Heap allocations so far: operator new calls plus Bullet's.
inline std::uint64_t Allocations() { return g_newCalls + engine::PhysicsWorld::BackendAllocationCount(); }
}  // namespace physics_bench
