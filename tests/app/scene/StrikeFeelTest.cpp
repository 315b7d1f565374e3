// A strike's feel in the authored scene, played headless: a perfect kill shakes the camera, flashes
// the screen and floats "Perfect!" up from where the enemy stood, all gone within a second; a plain
// kill floats nothing; a miss reddens the zone's mark for a moment; a hit reddens the screen's edges,
// shoves the enemy's drawn model back while the enemy walks on, and breaks a heart in the HUD. With
// "Reduce flashing" the camera stays put and the flashes are capped. None of it touches the game:
// the stored recordings replay to their reports.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/HitKnockBack.h"
#include "game/player/StrikeFeel.h"
#include "game/ui/hud/HeartBreak.h"
#include "game/progression/FlashingOption.h"
#include "game/progression/OptionsManager.h"
#include "app/scene/PlayerBuilder.h"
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

// Where a world point shows on the headless screen, in canvas units (y up).
engine::Vector2 OnCanvas(const SceneRun& run, const engine::Canvas& canvas, const engine::Vector3& world) {
  const engine::Camera* camera = run.scene.FindComponent<engine::Camera>();
  engine::Vector2 pixel;
  EXPECT_TRUE(camera && camera->WorldToScreenPoint(world, canvas.ScreenSize(), pixel));
  return canvas.ScreenToCanvas(pixel);
}

bool InHitZoneButNotPerfect(const SceneRun& run) {
  const game::UpgradableWeaponWithPerfect& weapon = *run.handles.weapon;
  const float centre = weapon.OverlapBoxPosition().z, depth = weapon.OverlapBoxScale().z;
  const testing_support::Span zone{centre - depth * 0.5f, centre + depth * 0.5f};
  const testing_support::Span perfect = run.PerfectZone();
  for (engine::SceneObject* enemy : run.EnemiesOnTheRoad()) {
    const testing_support::Span span = SceneRun::EnemySpan(*enemy);
    // Still in the zone after the tap's two frames, and not yet near the perfect one.
    const testing_support::Span later{span.low - 0.6f, span.high - 0.6f};
    if (span.Overlaps(zone) && later.Overlaps(zone) && !later.Overlaps(perfect)) return true;
  }
  return false;
}

// The floating text rises from where the killed enemy stood on screen, for a perfect kill only,
// "Reduce flashing" or not (it is no flash).
TEST(StrikeFeel, APerfectKillFloatsItsTextUpFromTheEnemysPlaceAndAPlainKillFloatsNone) {
  struct Case {
    bool perfect;
    bool reduced;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << (c.perfect ? "perfect kill" : "plain kill") << (c.reduced ? ", reduced flashing" : ""));
    Feel world(c.reduced);
    SceneRun& run = world.run;
    if (c.perfect) {
      ASSERT_TRUE(world.UntilAPerfectKill());
    } else {
      ASSERT_TRUE(run.FramesUntil(3000, [&] { return InHitZoneButNotPerfect(run); }));
      run.Tap();
      ASSERT_TRUE(run.FramesUntil(5, [&] { return run.journal->Kills() > 0; }));
      ASSERT_EQ(run.journal->perfectKills, 0) << "struck before the perfect zone";
    }
    run.Frames(6);  // a tenth of a second
    const StrikeFeel& feel = *world.feel;
    if (!c.perfect) {
      EXPECT_EQ(Opacity(feel.m_popup), 0.0f) << "nothing floats from a plain kill";
      EXPECT_FALSE(feel.m_popup->IsEnabled());
      continue;
    }
    EXPECT_GT(Opacity(feel.m_popup), 0.5f);
    const engine::Canvas& canvas = *feel.m_popupRect->GetCanvas();
    const engine::Vector2 feet = OnCanvas(run, canvas, run.journal->lastKillAt);
    const engine::Vector2 head = OnCanvas(run, canvas, run.journal->lastKillAt + engine::Vector3{0.0f, feel.m_popupHeight, 0.0f});
    const engine::Rect text = feel.m_popupRect->Rect();
    EXPECT_NEAR(text.x + text.width * 0.5f, feet.x, 15.0f) << "over the enemy";
    EXPECT_GT(text.y + text.height * 0.5f, head.y + 1.0f) << "and rising from over its head";
    EXPECT_LT(text.y + text.height * 0.5f, head.y + StrikeFeel::POPUP_RISE);
    run.Frames(60);
    EXPECT_EQ(Opacity(feel.m_popup), 0.0f) << "gone within a second";
  }
}

// Plays a run without a strike until the first hit taken, and a second more, keeping for each frame
// where every enemy stands and where its drawn model is. With `shove` off the knock-back is not there.
struct HitFrames {
  std::vector<std::vector<engine::Vector3>> enemies, models;
  int hitFrame = -1;
  int hitsTaken = 0, kills = 0;
  float timeElapsed = 0.0f;
};

HitFrames PlayUntilAHitAndOn(bool shove) {
  Feel world(false);
  SceneRun& run = world.run;
  run.scene.Find(app::PlayerBuilder::OBJECT_NAME)->GetComponent<game::HitKnockBack>()->SetEnabled(shove);
  HitFrames frames;
  for (int frame = 0; frame < 4000 && (frames.hitFrame < 0 || frame < frames.hitFrame + 90); ++frame) {
    if (frames.hitFrame < 0 && run.journal->hitsTaken > 0) frames.hitFrame = frame;
    std::vector<engine::Vector3> enemies, models;
    for (engine::SceneObject* enemy : run.EnemiesOnTheRoad()) {
      enemies.push_back(enemy->GetTransform().Position());
      models.push_back(game::HitKnockBack::ModelOf(*enemy)->GetTransform().Position());
    }
    frames.enemies.push_back(std::move(enemies));
    frames.models.push_back(std::move(models));
    run.Frames(1);
  }
  frames.hitsTaken = run.journal->hitsTaken;
  frames.kills = run.journal->Kills();
  frames.timeElapsed = run.handles.gameManager->TimeElapsed();
  return frames;
}

// The enemy that hits is shoved back along the road on screen, and home again within half a second,
// while every enemy walks exactly where it walks without the shove: the game does not see it.
TEST(StrikeFeel, AHitShovesTheEnemysDrawnModelBackWhileEveryEnemyWalksOnAsWithoutIt) {
  const HitFrames plain = PlayUntilAHitAndOn(false);
  const HitFrames shoved = PlayUntilAHitAndOn(true);
  ASSERT_GE(plain.hitFrame, 0) << "a hit came";
  ASSERT_EQ(shoved.hitFrame, plain.hitFrame);
  ASSERT_EQ(shoved.enemies, plain.enemies) << "every enemy in the same place on every frame";
  EXPECT_EQ(shoved.hitsTaken, plain.hitsTaken);
  EXPECT_EQ(shoved.kills, plain.kills);
  EXPECT_EQ(shoved.timeElapsed, plain.timeElapsed);

  const auto mostBehind = [](const HitFrames& frames, int from, int to) {
    float most = 0.0f;  // world units a model stands behind (further down the road than) its enemy
    for (int f = from; f < to; ++f) {
      for (std::size_t e = 0; e < frames.enemies[f].size(); ++e) {
        most = std::max(most, frames.models[f][e].z - frames.enemies[f][e].z);
      }
    }
    return most;
  };
  const int hit = plain.hitFrame;
  EXPECT_EQ(mostBehind(plain, hit, hit + 30), 0.0f) << "without the shove a model stays on its enemy";
  EXPECT_GT(mostBehind(shoved, hit, hit + 10), 0.8f) << "shoved back along the road";
  EXPECT_EQ(mostBehind(shoved, hit + 30, hit + 90), 0.0f) << "and home within half a second";
  EXPECT_EQ(mostBehind(shoved, 0, hit), 0.0f) << "nothing before the hit";
}

// A hit breaks a heart in the HUD: its two halves show where the heart icon stands, part, fall and
// fade within a second. A kill or a miss breaks none.
TEST(HeartBreak, AHitBreaksTheHeartIconInTwoHalvesThatFallApartAndFadeAndNothingElseDoes) {
  Feel world(false);
  SceneRun& run = world.run;
  game::HeartBreak* heart = run.scene.FindComponent<game::HeartBreak>();
  ASSERT_NE(heart, nullptr);
  const engine::Image& leftHalf = *heart->m_halves[0];
  const engine::Image& rightHalf = *heart->m_halves[1];
  const engine::Rect icon = leftHalf.GetRectTransform()->Rect();
  const auto shown = [&] { return leftHalf.IsEnabled() || rightHalf.IsEnabled(); };

  ASSERT_TRUE(world.UntilAPerfectKill());
  run.Frames(3);
  EXPECT_FALSE(shown()) << "a kill breaks no heart";
  ASSERT_TRUE(run.FramesUntil(600, [&] { return run.EnemiesOnTheRoad().empty() || !run.EnemyInPerfectZone(-3.0f); }));
  run.Tap();
  ASSERT_TRUE(run.FramesUntil(5, [&] { return run.journal->misses > 0; }));
  EXPECT_FALSE(shown()) << "nor does a miss";

  ASSERT_TRUE(run.FramesUntil(4000, [&] { return run.journal->hitsTaken > 0; }));
  EXPECT_TRUE(leftHalf.IsEnabled() && rightHalf.IsEnabled()) << "the hit's frame shows both halves";
  run.Frames(12);  // a fifth of a second: parted and falling
  const engine::Rect l = leftHalf.GetRectTransform()->Rect(), r = rightHalf.GetRectTransform()->Rect();
  EXPECT_LT(l.x, icon.x - 10.0f) << "the left half goes left";
  EXPECT_GT(r.x, icon.x + 10.0f) << "the right half goes right";
  EXPECT_LT(l.y, icon.y - 5.0f) << "both fall";
  EXPECT_LT(r.y, icon.y - 5.0f);
  const float early = leftHalf.GetColor().a;
  run.Frames(24);
  EXPECT_LT(leftHalf.GetColor().a, early) << "fading";
  run.Frames(24);
  EXPECT_FALSE(shown()) << "gone within a second";
  EXPECT_EQ(leftHalf.GetRectTransform()->Rect().x, icon.x) << "back in place for the next hit";
}

}  // namespace
