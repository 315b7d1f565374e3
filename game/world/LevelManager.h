#pragma once
// Plays the authored levels one after another under its own object: clones the current level, waits
// until the clone has no children left, destroys it and clones the next; after the last level it
// loops over the last m_levelLoop levels for ever. Key A starts the sequence, key Z moves on from a
// finished level. Raises OnNewLevel after each clone; hears no events. The current index drives
// LevelBasedMovement.
#include <cstdint>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/world/LevelListData.h"

namespace game {

class LevelManager : public engine::Component {
public:
  static inline LevelManager* instance = nullptr;
  static inline engine::Event<> OnNewLevel;

  std::int32_t CurrentLevelIndex() const { return m_currentLevelIndex; }
  bool GameStarted() const { return m_gameStarted; }
  const engine::Ref<engine::SceneObject>& CurrentLevel() const { return m_currentLevelEnemyList; }
  std::int32_t LevelLoop() const { return m_levelLoop; }

  bool IsLevelFinished() const;  // a clone exists and has no child objects left
  void StartFirstLevel();        // once; nothing without levels
  void StartNextLevel();         // only once started and the current level is finished
  void InstantiateNextLevel();

  // Authored values.
  engine::Ref<const LevelListData> m_levelListData;
  std::int32_t m_levelLoop = 1;  // how many of the last levels repeat after the end of the list

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

private:
  std::int32_t LevelCount() const;
  void InstantiateLevel(std::int32_t index);

  bool m_gameStarted = false;
  std::int32_t m_currentLevelIndex = 0;
  engine::Ref<engine::SceneObject> m_currentLevelEnemyList;
};

}  // namespace game
