#pragma once
// The sound map: holds the sound-effect clips and plays the matching one through the AudioManager's
// effect output when the game announces something audible (strikes, hits, limbs landing, the combo
// breaking, a new multiplier, an equipped weapon model, upgrades, purchases and refusals, buttons).
// A perfect strike is heard as two one-shots started together. Random hit sounds come from the map's
// own generator, so that sound never changes what the game draws. A landing is panned by its x on the
// road (the middle of the road is the middle of the stereo image), and at most
// MOST_LANDINGS_PER_FRAME landings are heard a frame: a broken enemy's limbs often land together, and
// more of the same thud only adds level. Raises nothing.
// Hears TimingPlayer.OnPlayerHit; UpgradableWeaponWithPerfect.OnSuccessfulStrike, OnPerfectStrike,
// OnMissedStrike, OnEquippedWeaponSFX; ComboManager.OnComboBreak; ScoreManager.OnMultiplierChangedSFX;
// GameStateManager.OnUpgradeIncreasedSFX; CurrencyManager.OnAnyCurrencySpentSFX, OnNotEnoughMoneyToBuy;
// EnemyMemberPart.OnLightEnemyMemberPartHit, OnHeavyEnemyMemberPartHit; UIButtonFeedback.OnButtonClicSFX,
// OnButtonCancelSFX.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class AudioManager;

class AudioConfig : public engine::Component {
public:
  using Clip = engine::Ref<const engine::AudioClip>;
  static constexpr std::uint32_t RANDOM_SEED = 0x5F3759DFu;  // of the hit-sound draws
  static constexpr int MOST_LANDINGS_PER_FRAME = 2;

  void Init(AudioManager& reference) { m_audioManager = reference; }
  void PlaySFX(const Clip& sfx);
  // A clip drawn uniformly from the list; an empty list plays nothing (and draws nothing).
  void PlayRandomizedSFX(const std::vector<Clip>& sfxList, float pan = 0.0f);

  // The handlers of the sound map.
  void PlayHitFeedback();
  void PlaySuccessfulStrike();
  void PlayPerfectStrike();  // the successful-strike clip, then the perfect clip, in the same frame
  void PlayMissedStrike();
  void PlayGivenSFXFeedback(const Clip& sfx);  // nothing when the clip is missing
  void PlayBreakComboFeedback();
  void PlayUpgradeFeedback();
  void PlayItemBoughtFeedback();
  void PlayCancelFeedback();
  void PlayLightEnemyFeedback(engine::Vector3 where);
  void PlayHeavyEnemyFeedback(engine::Vector3 where);
  void PlayClicFeedback();

  // Authored clips.
  Clip m_succesfulStrike;
  Clip m_perfectStrike;
  Clip m_missedStrike;
  Clip m_playerHit;
  Clip m_comboBreak;
  Clip m_upgradeSFX;
  std::vector<Clip> m_enemyLightHitList;
  std::vector<Clip> m_enemyHeavyHitList;
  Clip m_buySFX;
  Clip m_clicSFX;
  Clip m_cancelSFX;
  float m_panHalfWidth = 3.0f;  // metres from the road's middle heard fully on one side

protected:
  void OnEnabled() override;

private:
  engine::Ref<AudioManager> m_audioManager;  // set by Init
  void PlayLanding(const std::vector<Clip>& sfxList, engine::Vector3 where);

  engine::Random m_random{RANDOM_SEED};
  std::uint64_t m_landingFrame = 0;  // the frame the count is of
  int m_landingsThisFrame = 0;
};

}  // namespace game
