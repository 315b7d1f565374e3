#pragma once
// Internal to engine/physics: the heap Bullet allocates from. Small blocks are recycled through free
// lists instead of going back to the C heap, so that pooled objects enabling and disabling their
// colliders during a run (Bullet makes and frees a broadphase proxy each time) take no new memory
// once warm. Main thread only, like all of physics.
#include <cstdint>

namespace engine::bullet_heap {

// Routes Bullet's allocations here; every path that can make a Bullet object calls it first (the
// first call wins, later ones cost a test), so that no block Bullet frees came from elsewhere.
void Install();
// Blocks taken from the C heap so far (recycled blocks do not count).
std::uint64_t HeapAllocations();

}  // namespace engine::bullet_heap
