/*
 * Serves Bullet's allocations from one free list per small size class, falling back on malloc.
 * Allocate writes the class in a header before the block and Free reads it back to pick the list
 * or the C heap, so both depend on the same layout.
 */
#include "engine/physics/BulletHeap.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::bullet_heap {

namespace {

constexpr std::size_t HEADER = alignof(std::max_align_t);  // keeps the C heap's alignment
constexpr std::size_t CLASS_BYTES = 16;
constexpr std::size_t SMALL_CLASSES = 33;  // blocks up to 512 bytes are recycled
constexpr std::size_t LARGE = SMALL_CLASSES;

// The link lies in the freed block's own bytes, for which the 16-byte minimum leaves room.
struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* g_freeLists[SMALL_CLASSES] = {};
std::uint64_t g_heapAllocations = 0;

void* Allocate(std::size_t size) {
  // Rounds up to whole classes: 20 bytes gives class 2 (32 bytes), 512 gives class 32, and 513
  // gives 33, which is LARGE. Size 0 gets class 0, whose blocks still hold 16 bytes.
  const std::size_t sizeClass = (size + CLASS_BYTES - 1) / CLASS_BYTES;
  const std::size_t tag = sizeClass < SMALL_CLASSES ? sizeClass : LARGE;
  unsigned char* raw = nullptr;
  if (tag != LARGE && g_freeLists[tag]) {
    // The lists hold block addresses, so step back to the header.
    raw = reinterpret_cast<unsigned char*>(g_freeLists[tag]) - HEADER;
    g_freeLists[tag] = g_freeLists[tag]->next;
  } else {
    const std::size_t bytes = tag != LARGE ? sizeClass * CLASS_BYTES : size;
    raw = static_cast<unsigned char*>(std::malloc(HEADER + (bytes > 0 ? bytes : CLASS_BYTES)));
    if (!raw) return nullptr;
    ++g_heapAllocations;
  }
  *reinterpret_cast<std::size_t*>(raw) = tag;
  return raw + HEADER;
}

void Free(void* block) {
  if (!block) return;
  unsigned char* raw = static_cast<unsigned char*>(block) - HEADER;
  const std::size_t tag = *reinterpret_cast<std::size_t*>(raw);
  if (tag == LARGE) {
    std::free(raw);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = g_freeLists[tag];
  g_freeLists[tag] = freed;
}

// Also installed while the program starts, before any scene exists.
const bool INSTALLED_AT_START = (Install(), true);

}  // namespace

void Install() {
  static const bool installed = (btAlignedAllocSetCustom(Allocate, Free), true);
  (void)installed;
}

std::uint64_t HeapAllocations() { return g_heapAllocations; }

}  // namespace engine::bullet_heap
