#pragma once
// Internal to engine/physics: the heap Bullet allocates from. Blocks are recycled through free lists
// by size class instead of going back to the C heap, so that pooled objects enabling and disabling
// their colliders during a run (Bullet makes and frees a broadphase proxy each time) and Bullet's
// arrays growing again after it cleared them take no new memory once warm. Main thread only, like
// all of physics.
#include <cstddef>
#include <cstdint>

namespace engine::bullet_heap {

// Routes Bullet's allocations here; every path that can make a Bullet object calls it first (the
// first call wins, later ones cost a test), so that no block Bullet frees came from elsewhere.
void Install();
// Puts on the free lists count blocks for Bullet objects of objectSize bytes (made with Bullet's
// 16-byte aligned allocation), so that the next count such objects take no new memory; the physics
// world calls it for the pooled colliders of its scene.
void Reserve(std::size_t objectSize, std::size_t count);
// Puts on the free lists, for each of `arrays` Bullet arrays that may grow up to maxBytes, a block
// of every size class up to there (an array doubles, or is resized to a count it never had), so
// that a scene getting busier than ever before takes no new memory for them either.
void ReserveGrowth(std::size_t maxBytes, std::size_t arrays);
// Blocks taken from the C heap so far (recycled blocks do not count).
std::uint64_t HeapAllocations();

}  // namespace engine::bullet_heap
