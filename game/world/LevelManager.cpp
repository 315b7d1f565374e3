/*
 * Advances the level sequence by polling: each frame the child count of the current clone decides
 * whether to go on, so enemies need not report their end. Starting and advancing share
 * InstantiateLevel, which replaces the clone reference for the index it is given.
 */
#include "game/world/LevelManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace game {

void LevelManager::OnCreated() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    GetScene().Destroy(GetObject());
  }
}

void LevelManager::OnDestroyed() {
  // A duplicate that is being destroyed must not clear the pointer to the instance in use.
  if (instance == this) instance = nullptr;
}

void LevelManager::OnFirstFrame() {
  m_gameStarted = false;
  m_currentLevelIndex = 0;
  m_currentLevelEnemyList.Reset();
  const std::int32_t levelCount = LevelCount();
  // A loop longer than the list would make the restart index negative.
  if (levelCount > 0 && m_levelLoop > levelCount) m_levelLoop = levelCount;
  // Below 1 the index after the last level would fall outside the list: the last level repeats.
  if (m_levelLoop < 1) m_levelLoop = 1;
}

void LevelManager::OnFrame() {
  if (const engine::Input* input = engine::Input::Of(GetScene())) {
    if (input->GetKeyDown(engine::KeyCode::A) && !m_gameStarted) StartFirstLevel();
    if (input->GetKeyDown(engine::KeyCode::Z)) StartNextLevel();
  }
  if (IsLevelFinished()) StartNextLevel();
}

std::int32_t LevelManager::LevelCount() const {
  return m_levelListData ? static_cast<std::int32_t>(m_levelListData->m_levelList.size()) : 0;
}

bool LevelManager::IsLevelFinished() const {
  // Without a clone the level does not count as finished, so nothing advances before the start.
  return m_currentLevelEnemyList && m_currentLevelEnemyList->Children().empty();
}

void LevelManager::StartFirstLevel() {
  if (m_gameStarted || LevelCount() == 0) return;
  InstantiateLevel(m_currentLevelIndex);
  m_gameStarted = true;
  OnNewLevel.Raise();
}

void LevelManager::StartNextLevel() {
  if (!m_gameStarted || !IsLevelFinished()) return;
  // Must come before the next level is made, because InstantiateLevel drops the only reference
  // held here to the old clone.
  GetScene().Destroy(*m_currentLevelEnemyList);
  InstantiateNextLevel();
  // Raised last, so listeners already read the new index and clone.
  OnNewLevel.Raise();
}

void LevelManager::InstantiateNextLevel() {
  const std::int32_t levelCount = LevelCount();
  if (levelCount == 0) return;
  ++m_currentLevelIndex;
  // With 5 levels and a loop of 2, index 5 becomes 5 - 2 = 3, so levels 3 and 4 repeat.
  if (m_currentLevelIndex >= levelCount) m_currentLevelIndex = levelCount - m_levelLoop;
  InstantiateLevel(m_currentLevelIndex);
}

void LevelManager::InstantiateLevel(std::int32_t index) {
  m_currentLevelEnemyList.Reset();
  const engine::Template* level = m_levelListData->m_levelList[static_cast<std::size_t>(index)].Get();
  if (level) m_currentLevelEnemyList = &GetScene().Instantiate(*level, &GetObject(), true);
}

}  // namespace game
