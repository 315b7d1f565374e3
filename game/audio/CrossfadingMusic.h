#pragma once
// The run's music on two outputs that play in step: the title track on the title screen; in a run the
// first-stage track is heard and the second-stage track runs silent beside it. When an announced
// multiplier's whole part equals m_comboToCrossfade the music crossfades to the second track; a combo
// break after that fades back. Fades advance on game time, so they stand still while time is frozen.
// Hears UIManager.OnUpdatedMultiplierValue (UpdateMusic), GameManager.OnGameStart (StartInGameMusic),
// GameManager.OnGameOver (Reset), ComboManager.OnComboBreak (RevertToPreviousStage). Raises nothing.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class CrossfadingMusic : public engine::Component {
public:
  enum class CrossfadeType : std::int32_t { NONE = 0, FORWARD = 1, BACKWARDS = 2 };

  void Reset();             // the title track at full volume; the second output silent
  void StartInGameMusic();  // both stage tracks from their beginnings, only the first heard
  void StartCrossfade(CrossfadeType type);
  void UpdateMusic(const std::string& comboText, float multiplierValue);  // the text is not used
  void RevertToPreviousStage();  // only after a forward crossfade began
  void UpdateCrossfade();        // every frame

  bool IsInZone() const { return m_isInZone; }
  float InterpolationValue() const { return m_interpolationValue; }
  CrossfadeType CrossfadeState() const { return m_crossfadeState; }

  // Authored references and values.
  engine::Ref<engine::AudioSource> m_defaultAudioSource;    // title and first-stage track
  engine::Ref<engine::AudioSource> m_secondaryAudioSource;  // second-stage track; its clip is authored
  float m_audioVolume = 0.5f;                               // full volume of the heard track
  std::int32_t m_comboToCrossfade = 5;                      // multiplier whole part of the forward crossfade
  float m_crossfadeSpeed = 1.0f;                            // progress per second of game time
  engine::Ref<const engine::AudioClip> m_mainMenuMusic;
  engine::Ref<const engine::AudioClip> m_firstStageMusic;

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  bool m_isInZone = false;
  float m_interpolationValue = 0.0f;
  CrossfadeType m_crossfadeState = CrossfadeType::NONE;
};

}  // namespace game
