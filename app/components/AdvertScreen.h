#pragma once
// AdvertScreen: what the player sees of the simulated advert while it shows, on a canvas of its own
// above every screen: a full-screen card with a countdown of the seconds left, and, once the advert
// may be skipped, a Skip button that skips it. The music is ducked while it shows and brought back
// to the volume it had (the listener volume: nothing else sounds on the game-over screen). Reads the
// scene's SimulatedAdvertService every frame; hears and raises no event.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Label;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

class AdvertScreen : public engine::Component {
public:
  static constexpr int SORT_ORDER = 900;       // above the screens, under the window's pause overlay
  static constexpr float DUCKED_VOLUME = 0.25f;  // share of the listener volume left to the music

  static AdvertScreen& Build(engine::Scene& scene);

  engine::Ref<engine::SceneObject> m_card;         // shown while the advert shows
  engine::Ref<engine::Label> m_countdown;          // whole seconds left
  engine::Ref<engine::SceneObject> m_skipButton;   // shown once the advert may be skipped

protected:
  void OnFrame() override;
  void OnDisabled() override;

private:
  void Show(bool shown);
  void SkipClicked();

  bool m_shown = false;
  int m_secondsShown = -1;   // the countdown's figure, to write the label only when it changes
  float m_savedVolume = 1.0f;
};

}  // namespace app
