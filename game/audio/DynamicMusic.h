#pragma once
// Music on one output that follows the multiplier: an announced multiplier that equals an entry's
// value exactly restarts the output with that entry's clip (the first match in list order); a combo
// break goes back to the list's first clip. An empty list plays nothing and reads no entry.
// Hears UIManager.OnUpdatedMultiplierValue (UpdateMusic) and ComboManager.OnComboBreak (ResetMusic).
// Raises nothing.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class DynamicMusic : public engine::Component {
public:
  struct DynamicMusicData {
    float m_multiplierValue = 1.0f;
    engine::Ref<const engine::AudioClip> m_music;
  };

  engine::Ref<const engine::AudioClip> GetMusicByMultiplierValue(float multiplier) const;  // empty: no entry
  engine::Ref<const engine::AudioClip> GetLowestStageMusic() const;  // the first entry's; empty list: none
  void UpdateMusic(const std::string& comboText, float multiplierValue);  // the text is not used
  void ResetMusic();

  // Authored.
  engine::Ref<engine::AudioSource> m_musicAudioSource;
  std::vector<DynamicMusicData> m_dynamicMusicList;  // searched in this order

protected:
  void OnEnabled() override;
  void OnFirstFrame() override;

private:
  void Restart(const engine::Ref<const engine::AudioClip>& clip);
};

}  // namespace game
