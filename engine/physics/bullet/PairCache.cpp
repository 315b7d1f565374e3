#include "engine/physics/bullet/PairCache.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

namespace {
btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
  return *static_cast<btCollisionObject*>(proxy.m_clientObject);
}
}  // namespace

PairCache::PairCache() { m_indices.reserve(64); }

void PairCache::Reserve(int pairs) {
  m_nextEnd.reserve(2 * static_cast<std::size_t>(pairs));
  m_previousEnd.reserve(2 * static_cast<std::size_t>(pairs));
}

int PairCache::Head(const btBroadphaseProxy& proxy) { return ObjectOf(proxy).getUserIndex2(); }

void PairCache::SetHead(const btBroadphaseProxy& proxy, int end) { ObjectOf(proxy).setUserIndex2(end); }

const btBroadphaseProxy& PairCache::Owner(int end) {
  const btBroadphasePair& pair = getOverlappingPairArray()[end / 2];
  return end % 2 == 0 ? *pair.m_pProxy0 : *pair.m_pProxy1;
}

void PairCache::Link(int end) {
  const btBroadphaseProxy& owner = Owner(end);
  const int head = Head(owner);
  m_nextEnd[static_cast<std::size_t>(end)] = head;
  m_previousEnd[static_cast<std::size_t>(end)] = NONE;
  if (head != NONE) m_previousEnd[static_cast<std::size_t>(head)] = end;
  SetHead(owner, end);
}

void PairCache::Unlink(int end) {
  const int previous = m_previousEnd[static_cast<std::size_t>(end)];
  const int next = m_nextEnd[static_cast<std::size_t>(end)];
  if (previous != NONE) {
    m_nextEnd[static_cast<std::size_t>(previous)] = next;
  } else {
    SetHead(Owner(end), next);
  }
  if (next != NONE) m_previousEnd[static_cast<std::size_t>(next)] = previous;
}

void PairCache::Move(int from, int to) {
  const int previous = m_previousEnd[static_cast<std::size_t>(from)];
  const int next = m_nextEnd[static_cast<std::size_t>(from)];
  m_previousEnd[static_cast<std::size_t>(to)] = previous;
  m_nextEnd[static_cast<std::size_t>(to)] = next;
  if (previous != NONE) {
    m_nextEnd[static_cast<std::size_t>(previous)] = to;
  } else {
    SetHead(Owner(to), to);
  }
  if (next != NONE) m_previousEnd[static_cast<std::size_t>(next)] = to;
}

void PairCache::CollectIndices(const btBroadphaseProxy& proxy) {
  m_indices.clear();
  for (int end = Head(proxy); end != NONE; end = m_nextEnd[static_cast<std::size_t>(end)]) m_indices.push_back(end / 2);
  std::sort(m_indices.begin(), m_indices.end());
}

// A broadphase re-finds the pairs it already has every time a proxy leaves its grown box: in a heap of
// limbs nearly every call is one of those. A known pair is left as it is, as Bullet would leave it,
// without asking the filter first (which reads both collision objects and their bodies).
btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
  if (btBroadphasePair* known = findPair(proxy0, proxy1)) return known;
  // Either the filter refuses it or it is new, at the end of the array.
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
  if (!pair) return nullptr;
  const int index = getNumOverlappingPairs() - 1;
  m_nextEnd.resize(2 * static_cast<std::size_t>(index + 1));
  m_previousEnd.resize(2 * static_cast<std::size_t>(index + 1));
  Link(2 * index);
  Link(2 * index + 1);
  return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) {
  btBroadphasePair* pair = findPair(proxy0, proxy1);
  if (!pair) return nullptr;
  const int index = static_cast<int>(pair - &getOverlappingPairArray()[0]);
  const int last = getNumOverlappingPairs() - 1;
  Unlink(2 * index);
  Unlink(2 * index + 1);
  // Bullet's removal moves the last pair into the freed place.
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
  if (index != last) {
    Move(2 * last, 2 * index);
    Move(2 * last + 1, 2 * index + 1);
  }
  m_nextEnd.resize(2 * static_cast<std::size_t>(last));
  m_previousEnd.resize(2 * static_cast<std::size_t>(last));
  return info;
}

// Bullet walks the pairs in array order, cleaning those of the proxy.
void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  CollectIndices(*proxy);
  for (const int index : m_indices) cleanOverlappingPair(getOverlappingPairArray()[index], dispatcher);
}

// Bullet walks the pairs in array order and removes those of the proxy, looking again at the place
// of each removed one (the last pair moved there): the pair it removes next is always the proxy's
// pair of smallest index.
void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  for (CollectIndices(*proxy); !m_indices.empty(); CollectIndices(*proxy)) {
    btBroadphasePair& pair = getOverlappingPairArray()[m_indices.front()];
    removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
  }
}

}  // namespace engine
