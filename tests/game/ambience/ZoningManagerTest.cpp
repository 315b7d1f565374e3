/*
 * Checks the manager that swaps the scene between a day and a night look: its run timer, the
 * one-second blend, the order of its events and what game over and the title screen do to it. The
 * tests raise the flow events through the fixture, advance a chosen number of seconds, then read
 * the manager's fields, the live materials and the journal. Times are turned into frames, so the
 * limits around 50 s allow for a frame or two of rounding. The journal keeps arrival order, which
 * lets tests address entries by index.
 */
#include <gtest/gtest.h>

#include "tests/game/ambience/ZoningScene.h"

using ambience_testing::DAY_COLOR;
using ambience_testing::DAY_FOG;
using ambience_testing::NIGHT_COLOR;
using ambience_testing::NIGHT_FOG;
using ambience_testing::ZoningScene;

namespace {

// Compares channel by channel, for blends that stop one step short of their target and would fail
// an exact comparison.
void ExpectColorNear(const engine::Color& actual, const engine::Color& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
  EXPECT_NEAR(actual.a, expected.a, tolerance) << what;
}

TEST(ZoningManagerTest, WhenCreatedEverySlotTakesTheDayLookAndTheTimerIsStopped) {
  ZoningScene zoning;
  for (std::size_t slot = 0; slot < 7; ++slot) {
    // The live materials are made grey with a glossiness of 0, so exact day values here can only
    // have been copied in by the manager.
    EXPECT_EQ(zoning.Live(slot).GetMainColor(), DAY_COLOR) << slot;
    EXPECT_EQ(zoning.Live(slot).GetFloat("_Glossiness"), 0.2f) << slot;
  }
  EXPECT_FALSE(zoning.manager.m_isNightTime);
  EXPECT_FALSE(zoning.manager.m_isTimerRunning);
  // Longer than one 50 s period, so a timer running without a run would have left entries.
  zoning.Seconds(60.0f);
  EXPECT_TRUE(zoning.journal.entries.empty()) << "no run, no change";
}

TEST(ZoningManagerTest, TheFirstChangeComesFiftySecondsIntoARunAndNotBefore) {
  // The rows stand for 2994, 3000, 3006 and 5994 frames. The 3000th frame is still expected to
  // show no change, and the last row stops just before a second one could come.
  const struct {
    float seconds;
    bool changed;
  } cases[] = {{49.9f, false}, {50.0f, false}, {50.1f, true}, {99.9f, true}};
  for (const auto& c : cases) {
    ZoningScene zoning;
    zoning.StartRun();
    zoning.Seconds(c.seconds);
    EXPECT_EQ(zoning.journal.Count("fog"), c.changed ? 1 : 0) << c.seconds;
    // The night flag flips when the transition starts, not when it ends: at 50.1 s the blend has
    // barely begun and the flag is already true.
    EXPECT_EQ(zoning.manager.m_isNightTime, c.changed) << c.seconds;
  }
}

TEST(ZoningManagerTest, ATransitionAnnouncesFogThenAlphaAndEndsJustOverOneSecondLater) {
  ZoningScene zoning;
  // Taken before the run starts, so the entries' frames can be read as distances from it.
  const std::uint64_t start = zoning.journal.Now();
  zoning.StartRun();
  zoning.Seconds(52.0f);
  const auto& entries = zoning.journal.entries;
  // Stops the test if an entry is missing, since the lines below index all three.
  ASSERT_EQ(zoning.journal.Names(), (std::vector<std::string>{"fog", "alpha", "ended"}));
  EXPECT_EQ(entries[0].from, DAY_FOG);
  EXPECT_EQ(entries[0].to, NIGHT_FOG);
  EXPECT_EQ(entries[0].duration, 1.0f);
  EXPECT_EQ(entries[1].duration, 1.0f);
  EXPECT_EQ(entries[1].frame, entries[0].frame);
  // The timer counts frames from the start; it reaches 50 s on the 3000th or the 3001st.
  EXPECT_GE(entries[0].frame - start, 3000u);
  EXPECT_LE(entries[0].frame - start, 3002u);
  const std::uint64_t length = entries[2].frame - entries[0].frame;
  EXPECT_GE(length, 60u) << "one second or somewhat more";
  EXPECT_LE(length, 62u);
  EXPECT_FALSE(zoning.manager.m_isZoneChanging);
  // The last blend is the last step below 1: close to night, not exactly it.
  for (std::size_t slot = 0; slot < 7; ++slot) {
    // The widest gap is red, from 1.0 to 0.1, so one missing step of a sixtieth leaves 0.015,
    // inside the tolerance. For glossiness it is 0.6 / 60 = 0.01.
    ExpectColorNear(zoning.Live(slot).GetMainColor(), NIGHT_COLOR, 0.03f, "live colour");
    EXPECT_NEAR(zoning.Live(slot).GetFloat("_Glossiness"), 0.8f, 0.02f);
  }
}

TEST(ZoningManagerTest, TheLooksAlternateEveryFiftySecondsWhileLoopingAndChangeOnceOtherwise) {
  // An odd number of changes ends at night and an even number by day. In 200 s three have come and
  // the fourth has not; without looping the first is also the last.
  const struct {
    bool looping;
    float seconds;
    int changes;
    bool night;
  } cases[] = {{true, 200.0f, 3, true}, {true, 120.0f, 2, false}, {false, 200.0f, 1, true}};
  for (const auto& c : cases) {
    ZoningScene zoning([&](game::ZoningManager& m) { m.m_isLooping = c.looping; });
    zoning.StartRun();
    zoning.Seconds(c.seconds);
    EXPECT_EQ(zoning.journal.Count("fog"), c.changes) << c.looping << " " << c.seconds;
    // The chosen times lie clear of any blend, so as many transitions have ended as have started.
    EXPECT_EQ(zoning.journal.Count("ended"), c.changes) << c.looping << " " << c.seconds;
    EXPECT_EQ(zoning.manager.m_isNightTime, c.night) << c.looping << " " << c.seconds;
    if (c.changes >= 2) {
      // A transition writes three entries, fog, alpha and ended, so index 3 is the fog entry of
      // the second one; hence the guard on at least two changes.
      EXPECT_EQ(zoning.journal.entries[3].from, NIGHT_FOG) << "the second change goes back to day";
      EXPECT_EQ(zoning.journal.entries[3].to, DAY_FOG);
    }
  }
}

TEST(ZoningManagerTest, AGameOverAtThirtySecondsAndANewRunStartTheFiftySecondsAgain) {
  ZoningScene zoning;
  zoning.StartRun();
  zoning.Seconds(30.0f);
  zoning.GameOver();
  zoning.Seconds(10.0f);
  zoning.TitleScreen();
  // The ten seconds after game over added nothing, and the reset takes index 0, so the new run's
  // fog entry is at index 1.
  ASSERT_EQ(zoning.journal.Names(), (std::vector<std::string>{"reset"}));
  const std::uint64_t start = zoning.journal.Now();
  zoning.StartRun();
  // Had the first run's 30 s been kept, the change would come 20 s into this run and the next
  // check would fail.
  zoning.Seconds(49.9f);
  EXPECT_EQ(zoning.journal.Count("fog"), 0);
  zoning.Seconds(0.2f);
  ASSERT_EQ(zoning.journal.Count("fog"), 1);
  EXPECT_GE(zoning.journal.entries[1].frame - start, 3000u);
}

TEST(ZoningManagerTest, TheTitleScreenRestoresTheDayOnlyWhenNoTransitionRunsAndResetIsAsked) {
  // The reset event is raised in both night rows and carries the setting as its flag; only when
  // that is true does the day come back. During a blend nothing is raised and the night flag, set
  // at its start, stays.
  const struct {
    const char* name;
    bool isZoningReset;
    float secondsIntoRun;  // when the title screen comes
    bool resetRaised;
    bool nightAfter;
    bool dayLookAfter;
  } cases[] = {
      {"at night, with reset", true, 55.0f, true, false, true},
      {"at night, without reset", false, 55.0f, true, true, false},
      {"during the transition", true, 50.5f, false, true, false},
  };
  for (const auto& c : cases) {
    ZoningScene zoning([&](game::ZoningManager& m) { m.m_isZoningReset = c.isZoningReset; });
    zoning.StartRun();
    zoning.Seconds(c.secondsIntoRun);
    zoning.GameOver();
    zoning.TitleScreen();
    EXPECT_EQ(zoning.journal.Count("reset"), c.resetRaised ? 1 : 0) << c.name;
    if (c.resetRaised) {
      EXPECT_EQ(zoning.journal.entries.back().flag, c.isZoningReset) << c.name;
    }
    EXPECT_EQ(zoning.manager.m_isNightTime, c.nightAfter) << c.name;
    // Exact equality is enough: after a reset the day values are back unblended, while at 50.5 s
    // the colour is halfway to night.
    EXPECT_EQ(zoning.Live(0).GetMainColor() == DAY_COLOR, c.dayLookAfter) << c.name;
    // Timer state is checked only where the reset ran; the row during a transition makes no claim
    // about it.
    if (c.resetRaised) {
      EXPECT_FALSE(zoning.manager.m_isTimerRunning) << c.name;
      EXPECT_EQ(zoning.manager.m_zoningTimer, 0.0f) << c.name;
    }
  }
}

TEST(ZoningManagerTest, AGameOverStopsTheTimerButARunningTransitionCompletes) {
  ZoningScene zoning;
  zoning.StartRun();
  zoning.Seconds(50.3f);
  zoning.GameOver();
  // Time for two more changes if the timer still ran; the single set of three entries shows that
  // it stopped while the blend went on to its end.
  zoning.Seconds(120.0f);
  EXPECT_EQ(zoning.journal.Names(), (std::vector<std::string>{"fog", "alpha", "ended"}));
  EXPECT_TRUE(zoning.manager.m_isNightTime);
}

TEST(ZoningManagerTest, AnInstantChangeSwitchesTheLookWithoutEvents) {
  ZoningScene zoning;
  zoning.manager.InstantChange();
  EXPECT_TRUE(zoning.manager.m_isNightTime);
  // Exact, unlike after a transition: the look is switched in one go rather than blended up to a
  // last step below 1.
  EXPECT_EQ(zoning.Live(3).GetMainColor(), NIGHT_COLOR);
  zoning.manager.InstantChange();
  EXPECT_FALSE(zoning.manager.m_isNightTime);
  EXPECT_EQ(zoning.Live(3).GetMainColor(), DAY_COLOR);
  EXPECT_TRUE(zoning.journal.entries.empty());
}

TEST(ZoningManagerTest, ALookIsValidOnlyWithAllSevenMaterials) {
  ZoningScene zoning;
  // A copy, so clearing one of its materials leaves the manager's own day look whole.
  game::ZoningManager::ZoningData look = zoning.manager.m_dayZoningData;
  EXPECT_TRUE(look.IsValid());
  look.m_materialData.m_leafV2 = nullptr;
  EXPECT_FALSE(look.IsValid());
}

}  // namespace
