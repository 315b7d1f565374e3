// A strike's feel in the authored scene, played headless: a perfect kill shakes the camera, flashes
// the screen and floats "Perfect!", all gone within a second; a miss reddens the zone's mark for a
// moment; a hit reddens the screen's edges. With "Reduce flashing" the camera stays put and the
// flashes are capped. None of it touches the game: the stored recordings replay to their reports.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/player/StrikeFeel.h"
#include "game/progression/FlashingOption.h"
#include "game/progression/OptionsManager.h"
#include "tests/app/scene/SceneRun.h"

namespace {

using game::StrikeFeel;
using testing_support::SceneRun;

float Opacity(const engine::Ref<engine::Graphic>& graphic) { return graphic->GetColor().a; }

float Distance(const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

struct Feel {
  SceneRun run{true};
  StrikeFeel* feel = nullptr;
  engine::Vector3 rest;

  explicit Feel(bool reduced) {
    game::OptionsManager::SaveBooleanOption(game::FlashingOption::PLAYER_PREF_REDUCE_FLASHING_OPTION, reduced);
    run.Start();
    feel = run.scene.Find("FeelCanvas")->GetComponent<StrikeFeel>();
    rest = feel->m_camera->GetTransform().Position();
    run.StartRun();
  }
  // Taps as a quick player would until the first perfect kill; false when none came.
  bool UntilAPerfectKill() {
    int nextTap = 0;
    for (int frame = 0; frame < 3000; ++frame) {
      if (run.journal->perfectKills > 0) return true;
      if (frame >= nextTap && run.EnemyInPerfectZone(0.6f)) {
        run.Tap();
        nextTap = frame + 3;
      }
      run.Frames(1);
    }
    return false;
  }
  float CameraMovedMost(int frames) {
    float most = 0.0f;
    for (int i = 0; i < frames; ++i) {
      most = std::max(most, Distance(feel->m_camera->GetTransform().Position(), rest));
      run.Frames(1);
    }
    return most;
  }
};

TEST(StrikeFeel, APerfectKillShakesFlashesAndFloatsItsLabelThenAllSettles) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced flashing" : "as authored");
    Feel world(reduced);
    ASSERT_TRUE(world.UntilAPerfectKill());
    const StrikeFeel& feel = *world.feel;
    const float flash = Opacity(feel.m_flash);
    EXPECT_GT(flash, 0.0f) << "the flash shows in the kill's frame";
    EXPECT_LE(flash, reduced ? StrikeFeel::REDUCED_FLASH : StrikeFeel::PERFECT_FLASH);
    EXPECT_GT(Opacity(feel.m_popup), 0.5f) << "\"Perfect!\" floats up";
    const float moved = world.CameraMovedMost(10);
    if (reduced) {
      EXPECT_EQ(moved, 0.0f) << "no shake";
    } else {
      EXPECT_GT(moved, 0.01f) << "the camera shakes";
      EXPECT_LE(moved, feel.m_maxOffset * 1.5f);
    }
    // Within a second of real time, with no tap and so no kill in it, everything is back.
    world.run.Frames(60);
    ASSERT_EQ(world.run.journal->Kills(), 1);
    EXPECT_EQ(Opacity(feel.m_flash), 0.0f);
    EXPECT_EQ(Opacity(feel.m_popup), 0.0f);
    EXPECT_LT(Distance(feel.m_camera->GetTransform().Position(), world.rest), 1e-4f);
  }
}

TEST(StrikeFeel, AMissMarksTheZoneRedForAMomentAndAHitReddensTheEdges) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced flashing" : "as authored");
    Feel world(reduced);
    const engine::Color mark = world.feel->m_zoneMark->GetMainColor();
    ASSERT_TRUE(world.run.FramesUntil(600, [&] { return world.run.EnemiesOnTheRoad().empty() || !world.run.EnemyInPerfectZone(-3.0f); }));
    const int misses = world.run.journal->misses;
    world.run.Tap();
    world.run.Frames(3);
    ASSERT_EQ(world.run.journal->misses, misses + 1);
    EXPECT_EQ(world.feel->m_zoneMark->GetMainColor(), world.feel->m_missColor);
    world.run.Frames(20);
    EXPECT_EQ(world.feel->m_zoneMark->GetMainColor(), mark) << "back after a quarter of a second";

    ASSERT_TRUE(world.run.FramesUntil(3000, [&] { return world.run.journal->hitsTaken > 0; }));
    float edge = 0.0f;
    for (const auto& tint : world.feel->m_hitTint) edge = std::max(edge, Opacity(tint));
    EXPECT_GT(edge, 0.1f);
    EXPECT_LE(edge, reduced ? StrikeFeel::REDUCED_HIT_TINT : StrikeFeel::HIT_TINT);
    world.run.Frames(40);
    for (const auto& tint : world.feel->m_hitTint) EXPECT_EQ(Opacity(tint), 0.0f) << "gone after half a second";
  }
}

}  // namespace
