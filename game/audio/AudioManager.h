#pragma once
// The game's two audio outputs, one for music and one for sound effects, and the global mute option,
// kept in the device preference "IsAudioMuted". Muting sets the listener volume to 0 and stops the
// music; unmuting sets it to 1 and restarts the music from its beginning. Effects play as one-shots
// that overlap each other, muted or not. The sound map (AudioConfig) plays through `instance`.
// Hears GeneralEvents.OnSoundOptionSwitched (Mute). Raises nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioConfig;

class AudioManager : public engine::Component {
public:
  static constexpr const char* PLAYER_PREF_AUDIO_OPTION = "IsAudioMuted";
  static inline AudioManager* instance = nullptr;  // the one live manager; nullptr when there is none

  bool IsMuted() const { return m_isMuted; }  // read by the sound option button

  // A one-shot on the effect output, panned from -1 (left) to 1 (right).
  void PlaySFX(const engine::Ref<const engine::AudioClip>& sfx, float pan = 0.0f);
  void Mute();                            // toggles the option, applies it and stores it
  void FetchAndApplyPlayerPrefOption();   // reads the stored option (absent: not muted) and applies it
  void UpdateGameVolume();                // applies m_isMuted to the listener volume and the music

  // Authored references.
  engine::Ref<engine::AudioSource> m_musicAudioSource;
  engine::Ref<engine::AudioSource> m_sfxAudioSource;
  engine::Ref<AudioConfig> m_audioConfig;

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

private:
  bool m_isMuted = false;
};

}  // namespace game
