#include "engine/physics/bullet/BulletHeap.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::bullet_heap {

namespace {

constexpr std::size_t HEADER = alignof(std::max_align_t);  // keeps the C heap's alignment
constexpr std::size_t CLASS_BYTES = 16;
constexpr std::size_t SMALL_CLASSES = 33;  // blocks up to 512 bytes, in steps of 16
// Larger blocks (Bullet's arrays: pairs, manifold lists, solver rows) come in powers of two from
// 1 KiB to 16 MiB, so that an array grown again after Bullet cleared it takes back a block it had.
constexpr std::size_t FIRST_LARGE_SHIFT = 10;
constexpr std::size_t LARGE_CLASSES = 15;
constexpr std::size_t CLASSES = SMALL_CLASSES + LARGE_CLASSES;
constexpr std::size_t HUGE_CLASS = CLASSES;
constexpr std::size_t BULLET_ALIGNMENT = 16;  // what Bullet aligns its objects to  // beyond 16 MiB: straight from and back to the C heap

struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_freeLists[CLASSES] = {};
std::uint64_t g_heapAllocations = 0;

std::size_t ClassOf(std::size_t size) {
  const std::size_t small = (size + CLASS_BYTES - 1) / CLASS_BYTES;
  if (small < SMALL_CLASSES) return small;
  const std::size_t shift = std::max<std::size_t>(FIRST_LARGE_SHIFT, std::bit_width(size - 1));
  const std::size_t large = shift - FIRST_LARGE_SHIFT;
  return large < LARGE_CLASSES ? SMALL_CLASSES + large : HUGE_CLASS;
}

std::size_t BytesOf(std::size_t sizeClass, std::size_t size) {
  if (sizeClass == HUGE_CLASS) return size;
  if (sizeClass < SMALL_CLASSES) return sizeClass > 0 ? sizeClass * CLASS_BYTES : CLASS_BYTES;
  return std::size_t{1} << (FIRST_LARGE_SHIFT + (sizeClass - SMALL_CLASSES));
}

unsigned char* FromHeap(std::size_t sizeClass, std::size_t size) {
  auto* raw = static_cast<unsigned char*>(std::malloc(HEADER + BytesOf(sizeClass, size)));
  if (!raw) return nullptr;
  ++g_heapAllocations;
  *reinterpret_cast<std::size_t*>(raw) = sizeClass;
  return raw;
}

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass != HUGE_CLASS && g_freeLists[sizeClass]) {
    FreeBlock* block = g_freeLists[sizeClass];
    g_freeLists[sizeClass] = block->next;
    return block;
  }
  unsigned char* raw = FromHeap(sizeClass, size);
  return raw ? raw + HEADER : nullptr;
}

void Free(void* block) {
  if (!block) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - HEADER;
  const std::size_t sizeClass = *reinterpret_cast<std::size_t*>(raw);
  if (sizeClass == HUGE_CLASS) {
    std::free(raw);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = g_freeLists[sizeClass];
  g_freeLists[sizeClass] = freed;
}

// Also installed while the program starts, before any scene exists.
const bool INSTALLED_AT_START = (Install(), true);

}  // namespace

void Install() {
  static const bool installed = (btAlignedAllocSetCustom(Allocate, Free), true);
  (void)installed;
}

void Reserve(std::size_t objectSize, std::size_t count) {
  // Bullet's aligned allocation asks for room for a pointer back and for the alignment too.
  const std::size_t size = objectSize + sizeof(void*) + (BULLET_ALIGNMENT - 1);
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass == HUGE_CLASS) return;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char* raw = FromHeap(sizeClass, size);
    if (!raw) return;
    Free(raw + HEADER);
  }
}

void ReserveGrowth(std::size_t maxBytes, std::size_t arrays) {
  const std::size_t last = std::min(ClassOf(maxBytes + sizeof(void*) + (BULLET_ALIGNMENT - 1)), HUGE_CLASS - 1);
  for (std::size_t sizeClass = 1; sizeClass <= last; ++sizeClass) {
    for (std::size_t i = 0; i < arrays; ++i) {
      unsigned char* raw = FromHeap(sizeClass, 0);
      if (!raw) return;
      Free(raw + HEADER);
    }
  }
}

std::uint64_t HeapAllocations() { return g_heapAllocations; }

}  // namespace engine::bullet_heap
