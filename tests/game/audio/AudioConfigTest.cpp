// The sound map: every event it hears plays its clip as a one-shot on the effect output, the perfect
// strike as two one-shots on one frame, given clips only when present, and the landing sounds drawn
// from their lists (an empty list plays nothing), two a frame at most, panned by where they land.
#include "game/audio/AudioConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/audio/AudioManager.h"
#include "game/economy/ComboManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/ScoreManager.h"
#include "game/player/TimingPlayer.h"
#include "game/player/UpgradableWeaponWithPerfect.h"
#include "game/progression/GameStateManager.h"
#include "game/ui/menus/UIButtonFeedback.h"
#include "game/world/EnemyMemberPart.h"
#include "tests/game/audio/AudioScene.h"

namespace game {
namespace {

using testing_support::NamedClip;
using Words = std::vector<std::string>;
using Weapon = UpgradableWeaponWithPerfect;

// Plays the events of the game against a real AudioManager and AudioConfig and reads back what the
// effect output was asked to do. gtest builds a new fixture for each test, so every test begins
// with an empty sound log and the same clips.
struct AudioConfigTest : ::testing::Test {
  testing_support::AudioScene world;
  // Initialised through `world`, so it has to stay declared after it.
  engine::AudioSource& effects = world.Output("Effects");
  AudioConfig* map = nullptr;

  // Gives each field a clip with its own name, so that a word in the log tells which field was
  // played. The two landing lists hold one clip each, which leaves nothing to chance in tests that
  // do not replace them.
  AudioConfigTest() {
    engine::SceneObject& object = world.scene.CreateObject("Audio");
    auto& manager = object.AddComponent<AudioManager>();
    map = &object.AddComponent<AudioConfig>();
    manager.m_sfxAudioSource = effects;
    manager.m_audioConfig = *map;
    map->m_succesfulStrike = NamedClip("strike");
    map->m_perfectStrike = NamedClip("perfect");
    map->m_missedStrike = NamedClip("miss");
    map->m_playerHit = NamedClip("hit");
    map->m_comboBreak = NamedClip("break");
    map->m_upgradeSFX = NamedClip("upgrade");
    map->m_enemyLightHitList = {NamedClip("light")};
    map->m_enemyHeavyHitList = {NamedClip("heavy")};
    map->m_buySFX = NamedClip("buy");
    map->m_clicSFX = NamedClip("click");
    map->m_cancelSFX = NamedClip("cancel");
    // Comes last because it plays the first frame: the components find their output and clips
    // already in place.
    world.Start();
  }
  // The one-shots the effect output was asked for since the last call.
  Words Take() {
    // Rereads the whole log and drops the words handed out before: with 3 seen and 5 in the log,
    // the last 2 are returned. This relies on the log only growing, as a shorter one would put the
    // start of the range past its end.
    Words words = world.Words(effects);
    Words fresh(words.begin() + static_cast<std::ptrdiff_t>(m_seen), words.end());
    m_seen = words.size();
    return fresh;
  }

private:
  // How many words of the log Take() has already returned. It starts at zero, so a sound made
  // during Start() would turn up in the first Take().
  std::size_t m_seen = 0;
};

// Raises every row on the same frame, as no frame is run between them. The light and heavy hits
// are thus two landings of one frame, just what the limit allows: another landing row would need a
// frame run before it.
TEST_F(AudioConfigTest, EveryEventOfTheSoundMapPlaysItsClip) {
  struct Row {
    const char* event;
    std::function<void()> raise;
    Words heard;
  };
  const Row rows[] = {
      {"TimingPlayer.OnPlayerHit", [] { TimingPlayer::OnPlayerHit.Raise(); }, {"shot:hit"}},
      {"Weapon.OnSuccessfulStrike", [] { Weapon::OnSuccessfulStrike.Raise(); }, {"shot:strike"}},
      {"Weapon.OnPerfectStrike", [] { Weapon::OnPerfectStrike.Raise(); }, {"shot:strike", "shot:perfect"}},
      {"Weapon.OnMissedStrike", [] { Weapon::OnMissedStrike.Raise(); }, {"shot:miss"}},
      {"Weapon.OnEquippedWeaponSFX", [] { Weapon::OnEquippedWeaponSFX.Raise(NamedClip("axe")); }, {"shot:axe"}},
      {"Weapon.OnEquippedWeaponSFX without a sound", [] { Weapon::OnEquippedWeaponSFX.Raise(nullptr); }, {}},
      {"ComboManager.OnComboBreak", [] { ComboManager::OnComboBreak.Raise(); }, {"shot:break"}},
      {"ScoreManager.OnMultiplierChangedSFX", [] { ScoreManager::OnMultiplierChangedSFX.Raise(NamedClip("x2")); }, {"shot:x2"}},
      {"ScoreManager.OnMultiplierChangedSFX without a sound", [] { ScoreManager::OnMultiplierChangedSFX.Raise(nullptr); }, {}},
      {"GameStateManager.OnUpgradeIncreasedSFX", [] { GameStateManager::OnUpgradeIncreasedSFX.Raise(); }, {"shot:upgrade"}},
      {"CurrencyManager.OnAnyCurrencySpentSFX", [] { CurrencyManager::OnAnyCurrencySpentSFX.Raise(); }, {"shot:buy"}},
      {"CurrencyManager.OnNotEnoughMoneyToBuy", [] { CurrencyManager::OnNotEnoughMoneyToBuy.Raise(); }, {"shot:cancel"}},
      {"EnemyMemberPart.OnLightEnemyMemberPartHit", [] { EnemyMemberPart::OnLightEnemyMemberPartHit.Raise({}); }, {"shot:light"}},
      {"EnemyMemberPart.OnHeavyEnemyMemberPartHit", [] { EnemyMemberPart::OnHeavyEnemyMemberPartHit.Raise({}); }, {"shot:heavy"}},
      {"UIButtonFeedback.OnButtonClicSFX", [] { UIButtonFeedback::OnButtonClicSFX.Raise(); }, {"shot:click"}},
      {"UIButtonFeedback.OnButtonCancelSFX", [] { UIButtonFeedback::OnButtonCancelSFX.Raise(); }, {"shot:cancel"}},
  };
  for (const Row& row : rows) {
    row.raise();
    // Taking after each raise ties the words to their own row. The comparison is ordered, so the
    // perfect strike must log the plain strike first.
    EXPECT_EQ(Take(), row.heard) << row.event;
  }
}

TEST_F(AudioConfigTest, APerfectStrikeStartsBothOneShotsOnTheSameFrame) {
  // Moves the clock on from the first frame, so that the frame compared below is not simply the
  // starting one.
  world.Frames(5);
  Weapon::OnPerfectStrike.Raise();
  const auto log = world.LogOf(effects);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].frame, log[1].frame);
  // Equal frames alone would also hold if both sounds came late together; this pins them to the
  // frame of the raise.
  EXPECT_EQ(log[0].frame, world.scene.GetTime().FrameCount());
}

TEST_F(AudioConfigTest, LandingSoundsAreDrawnFromTheirListsAndAnEmptyListPlaysNothing) {
  // Replaced after Start(), so the test also needs the draw to use the list as it stands when the
  // landing is raised.
  map->m_enemyLightHitList = {NamedClip("l1"), NamedClip("l2"), NamedClip("l3")};
  std::set<std::string> heard;
  // With even draws, the chance that one of three clips is missing after 200 is about 3 x
  // (2/3)^200, far too small to make the test flicker.
  for (int i = 0; i < 200; ++i) {
    // A frame for each landing keeps the limit of two a frame from silencing nearly all of the
    // 200.
    world.Frames(1);
    EnemyMemberPart::OnLightEnemyMemberPartHit.Raise({});
    for (const std::string& word : Take()) heard.insert(word);
  }
  EXPECT_EQ(heard, (std::set<std::string>{"shot:l1", "shot:l2", "shot:l3"})) << "every clip can come up";

  for (int i = 0; i < 20; ++i) {
    world.Frames(1);
    EnemyMemberPart::OnHeavyEnemyMemberPartHit.Raise({});
  }
  // Nothing was taken inside the loop, so all 20 landings are returned at once.
  EXPECT_EQ(Take(), Words(20, "shot:heavy")) << "a list of one always plays that clip";

  map->m_enemyHeavyHitList.clear();
  // On a new frame the silence can only come from the empty list, not from the landing limit.
  world.Frames(1);
  EnemyMemberPart::OnHeavyEnemyMemberPartHit.Raise({});
  map->PlayRandomizedSFX({});
  EXPECT_EQ(Take(), Words{});
}

// The rows mix weights to show that light and heavy share one count: after two light landings the
// heavy one is dropped, although it is the first of its kind in that frame.
TEST_F(AudioConfigTest, AtMostTwoLandingsAreHeardAFrameWhateverTheirWeight) {
  struct Row {
    const char* what;
    std::vector<bool> heavy;  // the landings of one frame, in order
    Words heard;
  };
  const Row rows[] = {
      {"one", {false}, {"shot:light"}},
      {"two", {false, true}, {"shot:light", "shot:heavy"}},
      {"six light", {false, false, false, false, false, false}, {"shot:light", "shot:light"}},
      {"heavy after two light", {false, false, true}, {"shot:light", "shot:light"}},
  };
  for (const Row& row : rows) {
    world.Frames(1);
    // Each flag picks the event to raise: false is a light landing, true a heavy one.
    for (const bool heavy : row.heavy) {
      (heavy ? EnemyMemberPart::OnHeavyEnemyMemberPartHit : EnemyMemberPart::OnLightEnemyMemberPartHit).Raise({});
    }
    EXPECT_EQ(Take(), row.heard) << row.what;
  }
  // Only one word is expected here, so landings dropped on earlier frames must not be held back
  // and played later.
  world.Frames(1);
  EnemyMemberPart::OnLightEnemyMemberPartHit.Raise({});
  EXPECT_EQ(Take(), Words{"shot:light"}) << "the next frame counts afresh";
}

TEST_F(AudioConfigTest, ALandingIsPannedByItsXOnTheRoadAndTheStrikesPlayInTheMiddle) {
  // With a half width of 3 the pan is x / 3 held within -1 and 1: -1.5 gives -0.5, and -9 gives
  // -3, which is held at -1.
  map->m_panHalfWidth = 3.0f;
  struct Row {
    float x;
    float pan;
  };
  const Row rows[] = {{0.0f, 0.0f}, {-1.5f, -0.5f}, {1.5f, 0.5f}, {3.0f, 1.0f}, {-9.0f, -1.0f}};
  for (const Row& row : rows) {
    world.Frames(1);
    // The height and depth are not zero, to show that they leave the pan alone.
    EnemyMemberPart::OnLightEnemyMemberPartHit.Raise({row.x, 0.2f, 4.0f});
    // The log still holds the earlier rows, so the last entry is the one to read. Neighbouring
    // rows expect different pans, so a landing that logged nothing would be noticed.
    const auto log = world.LogOf(effects);
    ASSERT_FALSE(log.empty());
    EXPECT_FLOAT_EQ(log.back().pan, row.pan) << "x " << row.x;
  }
  // Follows a landing panned fully left, so a pan of 0 also shows that the strike does not inherit
  // the previous one.
  Weapon::OnSuccessfulStrike.Raise();
  EXPECT_FLOAT_EQ(world.LogOf(effects).back().pan, 0.0f);
}

// The map is disabled after it has started, so it must stop reacting to events it was already
// hearing.
TEST_F(AudioConfigTest, ADisabledMapHearsNothing) {
  map->SetEnabled(false);
  Weapon::OnPerfectStrike.Raise();
  ComboManager::OnComboBreak.Raise();
  EXPECT_EQ(Take(), Words{});
}

}  // namespace
}  // namespace game
