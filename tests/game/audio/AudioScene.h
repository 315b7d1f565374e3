#pragma once
// A small scene for the sound components: the null audio backend (its sound log is what is read),
// named clips, an output per use, and the preferences in a folder of the test's own. Tests add the
// components they need, then Start() loads the scene and plays its first frame.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/device/AppInfo.h"
#include "engine/scene/Scene.h"
#include "support/NamedClips.h"
#include "support/TempDir.h"

namespace testing_support {

class AudioScene {
public:
  using Action = engine::NullAudioBackend::Action;
  using Entry = engine::NullAudioBackend::Entry;

  AudioScene() { engine::AppInfo::SetPersistentDataPath(m_dir.Path()); }
  ~AudioScene() { engine::AppInfo::ResetPersistentDataPath(); }

  engine::AudioSource& Output(const std::string& name) {
    return scene.CreateObject(name).AddComponent<engine::AudioSource>();
  }
  void Start() { scene.Frame(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame();
  }

  const engine::NullAudioBackend& Log() const { return *audio.SoundLog(); }
  std::vector<Entry> LogOf(const engine::AudioSource& source) const { return Log().Entries(source.SourceId()); }
  // What the source was asked, one word per entry: "play:clip", "stop", "shot:clip", "volume:0.25".
  std::vector<std::string> Words(const engine::AudioSource& source) const {
    std::vector<std::string> words;
    for (const Entry& entry : LogOf(source)) words.push_back(Word(entry));
    return words;
  }
  static std::string Word(const Entry& entry) {
    switch (entry.action) {
      case Action::PLAY: return "play:" + ClipName(entry.clip);
      case Action::STOP: return "stop";
      case Action::ONE_SHOT: return "shot:" + ClipName(entry.clip);
      case Action::VOLUME: {
        std::string text = std::to_string(entry.volume);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return "volume:" + text;
      }
    }
    return "?";
  }
  const std::filesystem::path& Folder() const { return m_dir.Path(); }

private:
  TempDir m_dir;  // before the scene: the scene's components may write preferences until it is gone

public:
  engine::Scene scene;
  engine::AudioSystem& audio = engine::AudioSystem::Install(scene);
};

}  // namespace testing_support
