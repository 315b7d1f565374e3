#pragma once
// What "Reduce flashing" promises, counted: the most changes of a look (visibility, colour) within
// any one second of samples taken once a frame. And the option itself, stored in a data folder of
// the test's own for the scope of a test.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/device/AppInfo.h"
#include "engine/scene/Component.h"
#include "game/progression/FlashingOption.h"
#include "game/progression/OptionsManager.h"
#include "support/TempDir.h"

namespace testing_support {

// Samples of a look, one a frame of `frameSeconds`: the most changes between neighbouring samples
// inside any window of one second.
template <class Look>
int MostChangesInASecond(const std::vector<Look>& samples, float frameSeconds) {
  const int window = static_cast<int>(std::lround(1.0f / frameSeconds));
  std::vector<int> changes;  // frame indices at which the look differs from the frame before
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (!(samples[i] == samples[i - 1])) changes.push_back(static_cast<int>(i));
  }
  int most = 0;
  for (std::size_t first = 0; first < changes.size(); ++first) {
    const auto end = std::lower_bound(changes.begin(), changes.end(), changes[first] + window);
    most = std::max(most, static_cast<int>(end - (changes.begin() + static_cast<std::ptrdiff_t>(first))));
  }
  return most;
}

// Runs an action inside every `every`-th frame (the first frame included), where the game's own
// events are raised: an effect then sees the frame's real time, as in play.
class EveryFrames : public engine::Component {
public:
  void Set(int every, std::function<void()> action) {
    m_every = every;
    m_action = std::move(action);
  }

protected:
  void OnFrame() override {
    if (m_action && m_frame++ % m_every == 0) m_action();
  }

private:
  int m_every = 1;
  int m_frame = 0;
  std::function<void()> m_action;
};

// The option "Reduce flashing" as the player left it, in a data folder of the scope's own.
class ReducedFlashingScope {
public:
  explicit ReducedFlashingScope(bool reduced) {
    engine::AppInfo::SetPersistentDataPath(m_dir.Path());
    game::OptionsManager::SaveBooleanOption(game::FlashingOption::PLAYER_PREF_REDUCE_FLASHING_OPTION, reduced);
  }
  ~ReducedFlashingScope() { engine::AppInfo::ResetPersistentDataPath(); }
  ReducedFlashingScope(const ReducedFlashingScope&) = delete;
  ReducedFlashingScope& operator=(const ReducedFlashingScope&) = delete;

private:
  TempDir m_dir;
};

}  // namespace testing_support
