// The day/night zoning, the advert and the support links on the real authored scene, headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ProgramTesting.h"
#include "app/scene/SceneRun.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ambience/ZoningManager.h"
#include "game/core/GeneralEvents.h"

namespace {

using namespace testing_support;

// Listens to the three static zoning events and keeps what it hears in two parallel lists, so
// names[i] happened at seconds[i]. The subscriptions hold this object's address: it must stay
// where it was built, and the destructor has to take back each one. The run is held by reference
// and must outlive the listener.
struct ZoningEvents {
  std::vector<std::string> names;
  std::vector<double> seconds;  // game time of the run when heard
  const SceneRun& run;
  explicit ZoningEvents(const SceneRun& r) : run(r) {
    game::ZoningManager::OnZoningFogStarted.Subscribe<&ZoningEvents::Fog>(this);
    game::ZoningManager::OnZoningAlphaStarted.Subscribe<&ZoningEvents::Alpha>(this);
    game::ZoningManager::OnZoningTransitionEnded.Subscribe<&ZoningEvents::Ended>(this);
  }
  ~ZoningEvents() {
    game::ZoningManager::OnZoningFogStarted.Unsubscribe<&ZoningEvents::Fog>(this);
    game::ZoningManager::OnZoningAlphaStarted.Unsubscribe<&ZoningEvents::Alpha>(this);
    game::ZoningManager::OnZoningTransitionEnded.Unsubscribe<&ZoningEvents::Ended>(this);
  }
  // The clock is read while the event is being raised, so the run's handles must be filled before
  // the first event arrives.
  void Note(const char* name) {
    names.emplace_back(name);
    seconds.push_back(run.handles.gameManager->TimeElapsed());
  }
  void Fog(const engine::Color&, const engine::Color&, float) { Note("fog"); }
  void Alpha(float) { Note("alpha"); }
  void Ended() { Note("ended"); }
};

TEST(AmbienceRun, ARunOfTwoMinutesPassesOneDayToNightTransitionWithItsEvents) {
  SceneRun run(true);
  // Declared after the run, so it is destroyed first, and before Start, so an event raised during
  // startup would be recorded too.
  ZoningEvents events(run);
  run.Start();
  const engine::MeshRenderer* road = run.scene.Find("Road")->GetComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(road, nullptr);
  // Copied before the run begins, as the day look that the road is compared with after the second
  // transition.
  const engine::Color dayRoad = road->DrawnMaterial()->GetMainColor();
  run.StartRun();
  // 7200 frames at 60 a second make 120 s, enough for the changes at 50 s and 100 s and the
  // one-second transition after each.
  run.PlayTapping(120 * 60);
  ASSERT_GT(run.handles.gameManager->TimeElapsed(), 119.0f) << "the run lasted the two minutes";
  // 50 s: to night; 100 s: back to day. Two minutes pass both, each with its three events.
  ASSERT_EQ(events.names, (std::vector<std::string>{"fog", "alpha", "ended", "fog", "alpha", "ended"}));
  EXPECT_NEAR(events.seconds[0], 50.0, 0.05);
  // Entry 2 is the first "ended" and entry 0 the first "fog", so their difference is the length of
  // one transition. The list comparison above is an ASSERT, which makes these indices valid.
  EXPECT_NEAR(events.seconds[2] - events.seconds[0], 1.0, 0.05);
  EXPECT_NEAR(events.seconds[3], 100.0, 0.1);
  EXPECT_FALSE(run.handles.zoningManager->m_isNightTime);
  const engine::Color roadAfter = road->DrawnMaterial()->GetMainColor();
  EXPECT_NEAR(roadAfter.r, dayRoad.r, 0.03f) << "the road is back to its day look";
}

TEST(AmbienceRun, AtNightTheSceneryTheFogAndTheNightSpritesWearTheNightLook) {
  SceneRun run(true);
  run.Start();
  run.StartRun();
  // 53 s falls after the night transition, which runs from about 50 s to 51 s, and well before the
  // change back at 100 s.
  run.PlayTapping(53 * 60);
  ASSERT_TRUE(run.handles.zoningManager->m_isNightTime);
  const game::ZoningManager& zoning = *run.handles.zoningManager;
  const engine::Color night = zoning.m_nightZoningData.m_materialData.m_skybox->GetMainColor();
  EXPECT_NEAR(zoning.m_materialData.m_skybox->GetMainColor().b, night.b, 0.03f);
  EXPECT_GT(run.scene.Find("Moon")->GetComponent<engine::SpriteRenderer>()->GetColor().a, 0.95f);
  const engine::Color fog = run.scene.GetSystem<engine::RenderSettings>()->m_fogColor;
  EXPECT_NEAR(fog.b, zoning.m_nightZoningData.m_fogColor.b, 0.03f);
  EXPECT_NE(run.scene.Find("LanternLeft"), nullptr) << "the night lights came on";
}

TEST(AmbienceRun, TheShopZoomsTheCameraInAndBackOut) {
  SceneRun run(true);
  run.Start();
  const float play = run.handles.camera->m_fieldOfView;
  game::GeneralEvents::BroadcastCustomizationOpening();
  run.Frames(60);
  const float shop = run.handles.camera->m_fieldOfView;
  EXPECT_LT(shop, play);
  game::GeneralEvents::BroadcastCustomizationClosing();
  run.Frames(60);
  // Exact equality, not nearness: closing must land on the starting value and not merely approach
  // it within the 60 frames.
  EXPECT_EQ(run.handles.camera->m_fieldOfView, play);
}

TEST(AmbienceRun, ABotThatWatchesTheAdvertsGetsEachRunsRewardOnceAndSavesIt) {
  TempDir folder;
  const std::string report = (folder.Path() / "report.json").string();
  const ProgramResult result = RunBladewood(" --headless --autoplay --max-seconds 12 --runs 2 --watch-ads --data-dir " +
                                            folder.Path().string() + " --report " + report);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json json = nlohmann::json::parse(ReadFile(report));
  ASSERT_EQ(json["runs"].size(), 2u);
  std::int32_t balance = 0;
  for (const auto& run : json["runs"]) {
    const std::int32_t paid = run["computed_currency"].get<std::int32_t>();
    EXPECT_EQ(run["ad_reward"].get<std::int32_t>(), paid) << "the default x2 advert pays the run once more";
    // The run's own pay and the equal advert reward both count. With runs paying 30 and 20, the
    // balance must read 60 and then 100.
    balance += 2 * paid;
    EXPECT_EQ(run["balance_after"].get<std::int32_t>(), balance);
  }
  EXPECT_EQ(json["final_balance"].get<std::int32_t>(), balance);
  // A second process reads the same data folder, so the balance has to have reached the disk.
  const ProgramResult save = RunBladewood(" save show --data-dir " + folder.Path().string());
  EXPECT_NE(save.out.find("<hardCurrency>" + std::to_string(balance) + "</hardCurrency>"), std::string::npos) << save.out;
}

TEST(AmbienceRun, ABotThatSkipsTheAdvertsGetsNoReward) {
  TempDir folder;
  const std::string report = (folder.Path() / "report.json").string();
  const ProgramResult result = RunBladewood(" --headless --autoplay --max-seconds 12 --skip-ads --data-dir " +
                                            folder.Path().string() + " --report " + report);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json json = nlohmann::json::parse(ReadFile(report));
  ASSERT_EQ(json["runs"].size(), 1u);
  EXPECT_EQ(json["runs"][0]["ad_reward"].get<std::int32_t>(), 0);
  // Without a reward the balance is the single run's pay, counted once, because the fresh folder
  // starts with no money.
  EXPECT_EQ(json["final_balance"].get<std::int32_t>(), json["runs"][0]["computed_currency"].get<std::int32_t>());
}

}  // namespace
