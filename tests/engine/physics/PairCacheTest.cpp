// The pair cache that knows each proxy's pairs must leave its pairs exactly as Bullet's own cache
// does, in the same order, whatever is added, removed or taken out with a proxy: the order of the
// pairs is the order of everything Bullet computes after them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/math/Random.h"
#include "engine/physics/bullet/PairCache.h"

namespace {

// Proxies of collision objects, as the broadphase makes them; each cache gets its own set.
struct Proxies {
  explicit Proxies(int count) {
    for (int i = 0; i < count; ++i) {
      objects.push_back(std::make_unique<btCollisionObject>());
      proxies.push_back(std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0), btVector3(1, 1, 1), objects.back().get(),
                                                            -1, -1));
      proxies.back()->m_uniqueId = i + 1;
    }
  }
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
};

// The pairs as uid pairs, in array order.
std::string Describe(btHashedOverlappingPairCache& cache) {
  std::string text;
  const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    text += std::to_string(pairs[i].m_pProxy0->getUid()) + "-" + std::to_string(pairs[i].m_pProxy1->getUid()) + " ";
  }
  return text;
}

// A layer filter that can change its mind while pairs exist: when strict, it refuses every pair
// whose uids add up to a multiple of three.
struct ChangingFilter : btOverlapFilterCallback {
  bool strict = false;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return !strict || (a->getUid() + b->getUid()) % 3 != 0;
  }
};

TEST(PairCache, KeepsItsPairsInTheOrderOfBulletsOwnCacheWhateverHappens) {
  struct Case {
    const char* what;
    int proxies;
    int operations;
    std::uint32_t seed;
  };
  const Case cases[] = {
      {"a few proxies, many pairs each", 6, 400, 1},
      {"a heap of debris", 60, 3000, 2},
      {"many proxies, few pairs each", 300, 3000, 3},
  };
  for (const Case& c : cases) {
    Proxies bulletSide(c.proxies);
    Proxies oursSide(c.proxies);
    btHashedOverlappingPairCache bullet;
    engine::PairCache ours;
    ChangingFilter filter;
    bullet.setOverlapFilterCallback(&filter);
    ours.setOverlapFilterCallback(&filter);
    engine::Random random(c.seed);
    for (int operation = 0; operation < c.operations; ++operation) {
      const int kind = random.Range(0, 11);
      const auto a = static_cast<std::size_t>(random.Range(0, c.proxies));
      const auto b = static_cast<std::size_t>(random.Range(0, c.proxies));
      std::string done;
      if (kind < 6) {
        if (a == b) continue;
        done = "add";
        bullet.addOverlappingPair(bulletSide.proxies[a].get(), bulletSide.proxies[b].get());
        ours.addOverlappingPair(oursSide.proxies[a].get(), oursSide.proxies[b].get());
      } else if (kind < 8) {
        done = "remove a pair";
        bullet.removeOverlappingPair(bulletSide.proxies[a].get(), bulletSide.proxies[b].get(), nullptr);
        ours.removeOverlappingPair(oursSide.proxies[a].get(), oursSide.proxies[b].get(), nullptr);
      } else if (kind < 9) {
        done = "clean a proxy's pairs";
        bullet.cleanProxyFromPairs(bulletSide.proxies[a].get(), nullptr);
        ours.cleanProxyFromPairs(oursSide.proxies[a].get(), nullptr);
      } else if (kind < 10) {
        done = "take a proxy out";
        bullet.removeOverlappingPairsContainingProxy(bulletSide.proxies[a].get(), nullptr);
        ours.removeOverlappingPairsContainingProxy(oursSide.proxies[a].get(), nullptr);
      } else {
        done = "change the filter";
        filter.strict = !filter.strict;
      }
      ASSERT_EQ(Describe(ours), Describe(bullet)) << c.what << ", operation " << operation << ": " << done;
    }
    // A proxy with no pair left is as Bullet leaves it.
    for (std::size_t i = 0; i < oursSide.proxies.size(); ++i) {
      ours.removeOverlappingPairsContainingProxy(oursSide.proxies[i].get(), nullptr);
      EXPECT_EQ(oursSide.objects[i]->getUserIndex2(), -1) << c.what;
    }
    EXPECT_EQ(ours.getNumOverlappingPairs(), 0) << c.what;
  }
}

}  // namespace
