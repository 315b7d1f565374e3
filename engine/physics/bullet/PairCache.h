#pragma once
// PairCache: Bullet's hashed pair cache that also knows, for every proxy, which pairs it is in.
//
// Bullet finds the pairs of a proxy that leaves the broadphase (a limb put back in its pool, a
// collider disabled) by walking every pair of the cache, twice: on a road heaped with debris that is
// thousands of pairs for each of hundreds of removals a second, a cost that grows with the square of
// the load. This cache keeps a list of its pairs per proxy (threaded through two links per pair, the
// list's head in the proxy's collision object, user index 2) and visits only those. It cleans and
// removes them in the very order Bullet's walk does, so that the pair array, and with it everything
// Bullet computes later (manifolds, islands, the solver's order), is the same as with Bullet's cache.
//
// Every proxy handed to it must have a btCollisionObject as its client object whose user index 2 is
// left to this cache (-1, Bullet's default, while the proxy has no pair).
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class PairCache : public btHashedOverlappingPairCache {
public:
  PairCache();

  // Room for this many pairs in the per-pair links, so that they do not grow during a run.
  void Reserve(int pairs);

  // A pair it already has is returned as it is, even one the filter would refuse now (Bullet's cache
  // leaves that pair too, but returns none; the broadphases do not look at what it returns).
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
  void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
  // A pair at index i has two ends: 2i in the list of its first proxy, 2i + 1 in that of its second.
  static constexpr int NONE = -1;
  static int Head(const btBroadphaseProxy& proxy);
  static void SetHead(const btBroadphaseProxy& proxy, int end);
  const btBroadphaseProxy& Owner(int end);
  void Link(int end);
  void Unlink(int end);
  void Move(int from, int to);  // the end `from` now stands at `to` (its pair moved in the array)
  // The indices of the proxy's pairs, smallest first, in m_indices.
  void CollectIndices(const btBroadphaseProxy& proxy);

  std::vector<int> m_nextEnd;
  std::vector<int> m_previousEnd;
  std::vector<int> m_indices;  // borrowed within one call
};

}  // namespace engine
