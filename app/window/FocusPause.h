#pragma once
// FocusPause: the pause the window imposes when it loses focus or is minimised (or on Escape during
// a run): the time scale goes to 0 and an overlay reading CAPTION covers the screen and takes the
// pointer; Resume, on the player's next tap, restores the time scale the game had. Pausing saves
// nothing. Build makes the overlay on its own canvas, above every screen. Hears and raises nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

class FocusPause : public engine::Component {
public:
  static constexpr const char* CAPTION = "Paused \u2014 tap to go on";
  static constexpr int SORT_ORDER = 1000;  // above every authored canvas

  static FocusPause& Build(engine::Scene& scene);

  void Pause();   // no effect while paused
  void Resume();  // no effect unless paused
  bool IsPaused() const { return m_paused; }

  engine::Ref<engine::SceneObject> m_overlay;  // shown while paused

private:
  bool m_paused = false;
  float m_savedScale = 1.0f;
};

}  // namespace app
