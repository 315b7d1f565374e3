/*
 * Runs an AdsManager against a simulated advert service in a scene stepped frame by frame, and
 * checks which adverts end in a reward. The manager initialises the service on its first frame and
 * listens to it; when a rewarded video has been watched to its end, the static
 * OnRewardedAdsFinished event is raised and a counter here hears it. Frames have to pass before
 * the service is ready, so the tests step the scene before they ask for a video.
 */
#include <gtest/gtest.h>

#include "engine/ads/SimulatedAdvertService.h"
#include "engine/scene/Scene.h"
#include "game/services/AdsManager.h"

using engine::SimulatedAdvertService;

namespace {

// The event is static and outlives the scene, so the destructor has to unsubscribe; otherwise a
// later test would call into a counter that is gone.
struct RewardCounter {
  int rewards = 0;
  RewardCounter() { game::AdsManager::OnRewardedAdsFinished.Subscribe<&RewardCounter::Heard>(this); }
  ~RewardCounter() { game::AdsManager::OnRewardedAdsFinished.Unsubscribe<&RewardCounter::Heard>(this); }
  void Heard() { ++rewards; }
};

// The scene comes first because the service and the manager are references into it. The counter
// comes last, so it is destroyed and unsubscribed before the scene.
struct AdvertScene {
  engine::Scene scene;
  SimulatedAdvertService& service = scene.AddSystem<SimulatedAdvertService>();
  game::AdsManager& manager = scene.CreateObject("Ads").AddComponent<game::AdsManager>();
  RewardCounter counter;

  AdvertScene(const char* androidId = "1000001", const char* iosId = "1000002") {
    manager.m_androidGameId = androidId;
    manager.m_iosGameId = iosId;
    manager.m_testMode = true;
    scene.Load();
  }
  void Seconds(float seconds) {
    // A frame is 1/60 s, and adding 0.5 before the cast rounds to the nearest count: 2.5 s gives
    // 150.5, cut to 150 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.Frame();
  }
};

TEST(AdsManagerTest, OnlyARewardedVideoWatchedToTheEndIsAnnounced) {
  const struct {
    const char* name;
    const char* placement;
    bool skip;
    int rewards;
  } cases[] = {
      {"rewarded, watched", "rewardedVideo", false, 1},
      {"rewarded, skipped", "rewardedVideo", true, 0},
      {"plain video, watched", "video", false, 0},
  };
  for (const auto& c : cases) {
    AdvertScene world;
    world.Seconds(1.0f);
    ASSERT_TRUE(world.service.IsReady()) << c.name;
    world.service.Show(c.placement);
    if (c.skip) {
      world.Seconds(2.5f);
      EXPECT_TRUE(world.service.Skip()) << c.name;
    }
    // This wait lets a full viewing finish, so a count of 0 does not merely mean that the video is
    // still running.
    world.Seconds(6.0f);
    EXPECT_EQ(world.counter.rewards, c.rewards) << c.name;
  }
}

TEST(AdsManagerTest, InitialisesTheServiceOnItsFirstFrameWithThePlatformsIdAndTestMode) {
  AdvertScene world;
  EXPECT_FALSE(world.service.IsInitialized()) << "not before the first frame";
  world.scene.Frame();
  EXPECT_TRUE(world.service.IsInitialized());
  EXPECT_EQ(world.service.GameId(), "1000001");
  EXPECT_EQ(world.manager.m_deviceGameId, "1000001");
  EXPECT_TRUE(world.service.IsTestMode());
  EXPECT_EQ(world.service.ListenerCount(), 1u);
}

TEST(AdsManagerTest, AnEmptyGameIdLeavesTheServiceUninitialisedAndARequestDoesNothing) {
  // One id is blank in each pair. The service takes the first id in the test above, yet a blank
  // second one also keeps it uninitialised, so both must be filled in.
  const char* ids[][2] = {{"", "1000002"}, {"1000001", ""}};
  for (const auto& id : ids) {
    AdvertScene world(id[0], id[1]);
    world.Seconds(2.0f);
    EXPECT_FALSE(world.service.IsInitialized());
    EXPECT_FALSE(world.service.IsReady());
    world.manager.ShowRewardedVideo();
    EXPECT_EQ(world.service.ShowsStarted(), 0);
    EXPECT_EQ(world.service.ListenerCount(), 0u);
  }
}

TEST(AdsManagerTest, ShowRewardedVideoShowsTheRewardedPlacementOnlyWhenReady) {
  AdvertScene world;
  world.scene.Frame();
  world.manager.ShowRewardedVideo();
  EXPECT_FALSE(world.service.IsShowing()) << "not ready yet";
  world.Seconds(1.0f);
  world.manager.ShowRewardedVideo();
  EXPECT_TRUE(world.service.IsShowing());
  EXPECT_EQ(world.service.ShowingPlacement(), "rewardedVideo");
}

TEST(AdsManagerTest, ASecondManagerDestroysItsObjectAndTheFirstAloneListens) {
  AdvertScene world;
  engine::SceneObject& second = world.scene.CreateObject("SecondAds");
  // The second manager takes its whole object with it, so other components on that object would go
  // too.
  second.AddComponent<game::AdsManager>().m_androidGameId = "x";
  world.Seconds(1.0f);
  EXPECT_EQ(game::AdsManager::instance, &world.manager);
  EXPECT_EQ(world.scene.Find("SecondAds"), nullptr);
  EXPECT_EQ(world.service.ListenerCount(), 1u);
}

TEST(AdsManagerTest, ADestroyedManagerLeavesTheServiceAndItsInstance) {
  AdvertScene world;
  world.Seconds(1.0f);
  world.scene.Destroy(world.manager.GetObject());
  world.scene.Frame();
  EXPECT_EQ(world.service.ListenerCount(), 0u);
  // The static pointer must be cleared, or the manager of the next scene would count as a second
  // one and destroy its own object.
  EXPECT_EQ(game::AdsManager::instance, nullptr);
}

}  // namespace
